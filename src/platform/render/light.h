#pragma once
// A light: directional lights shine along their node's forward (+z) axis from infinitely far;
// point lights shine from their node's position out to `range`.
#include <glm/vec4.hpp>

#include "platform/core/component.h"
#include "platform/core/enum_names.h"

namespace gw {

template <class T>
class TypeBuilder;

enum class LightType { Directional, Point };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    glm::vec4 color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;  // point lights only
    bool shadows = true;

    static void Register(TypeBuilder<Light>& t);
};

}  // namespace gw

GW_ENUM_NAMES(gw::LightType, "Directional", "Point");
