#pragma once
// What a renderer draws its surface with: a colour (alpha = opacity), a main texture, and the
// texture's offset and scale in texture units (moving the offset scrolls it, as tracks do).
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/asset.h"

namespace gw {

struct Material {
    // The name that level code uses for the main texture, as in "_MainTex".
    static constexpr std::string_view kMainTexture = "_MainTex";

    glm::vec4 color{1, 1, 1, 1};
    Asset mainTexture;
    glm::vec2 textureOffset{0, 0};
    glm::vec2 textureScale{1, 1};

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // Only the main texture has an offset; other names change nothing and return false.
    bool SetTextureOffset(std::string_view property, glm::vec2 offset) {
        if (property != kMainTexture) return false;
        textureOffset = offset;
        return true;
    }
    glm::vec2 GetTextureOffset(std::string_view property) const {
        return property == kMainTexture ? textureOffset : glm::vec2(0, 0);
    }
};

}  // namespace gw
