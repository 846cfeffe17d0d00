#pragma once
// A camera: a perspective view along its node's forward (+z) axis. Several cameras draw in order of
// `depth` (higher on top); the main camera is the one game code means by "the camera".
#include <glm/vec4.hpp>

#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

class Camera : public Component {
public:
    float fov = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1};
    float depth = 0;

    static void Register(TypeBuilder<Camera>& t);

    // The first enabled camera on an active object tagged "MainCamera", else the first enabled
    // camera at all; null when there is none. The scene loaded last is searched first.
    static Camera* main(Engine& engine);
};

}  // namespace gw
