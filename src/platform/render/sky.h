#pragma once
// The sky and the ground to the horizon. The sky is a gradient from `horizon` at eye level to
// `zenith` overhead, with a glow round the sun; the sun's light comes from the scene's
// directional Light. Surfaces are lit by a hemisphere of ambient light between `zenith` (from
// above) and `groundColor` (from below), and fog fades them into `horizon`, so the far ground
// melts into the sky. With `ground` on, a textured ground plane at `groundHeight` reaches from the
// camera to beyond its far plane (level geometry sits on it; it casts no shadows).
//
// Without a Sky in the loaded scenes, the sky takes the main camera's clear colour.
#include <glm/vec4.hpp>

#include "platform/core/asset.h"
#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

class Sky : public Component {
public:
    glm::vec4 zenith{0.32f, 0.52f, 0.82f, 1};
    glm::vec4 horizon{0.74f, 0.83f, 0.92f, 1};
    glm::vec4 groundColor{0.42f, 0.38f, 0.30f, 1};
    bool ground = true;
    float groundHeight = 0;
    glm::vec4 groundTint{0.46f, 0.62f, 0.32f, 1};
    Asset groundTexture{"textures/grass.png"};
    float groundTile = 6;  // metres per texture repeat

    static void Register(TypeBuilder<Sky>& t);
};

}  // namespace gw
