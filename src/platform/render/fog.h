#pragma once
// Distance fog of the scene: surfaces fade linearly into `color` between `start` and `end` (eye
// distance, world units). With useClearColor the fog takes the main camera's clear colour, so the
// far ground melts into the sky. Without an enabled Fog in the loaded scenes, the renderer fogs
// from 0.3 × the camera's far plane to the far plane in the clear colour.
#include <glm/vec4.hpp>

#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

class Fog : public Component {
public:
    bool useClearColor = true;
    glm::vec4 color{0.7f, 0.75f, 0.8f, 1};
    float start = 60;
    float end = 400;

    static void Register(TypeBuilder<Fog>& t);
};

}  // namespace gw
