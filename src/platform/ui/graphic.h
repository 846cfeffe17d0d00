#pragma once
// The common part of everything a canvas draws (images, raw images, texts): a colour with its
// opacity, and whether the pointer hits it. Not a component of its own in level data.
#include <glm/vec4.hpp>

#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

class Graphic : public Component {
public:
    glm::vec4 color{1, 1, 1, 1};
    // A graphic with raycastTarget false is invisible to the pointer; events go to what lies below.
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

protected:
    template <class T>
    static void RegisterGraphic(TypeBuilder<T>& t) {
        t.Field("color", &Graphic::color);
        t.Field("raycastTarget", &Graphic::raycastTarget);
    }
};

}  // namespace gw
