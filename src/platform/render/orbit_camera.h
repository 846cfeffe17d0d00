#pragma once
// A camera rig that follows a target and orbits it. Put it on the object that carries the Camera.
//
// Each frame (LateUpdate, after the machines have moved) the focus point, `height` above the
// target, follows the target smoothly (followSharpness: the share of the remaining gap closed per
// second is 1 - e^-sharpness), and the camera sits `distance` from the focus, turned `yaw` about
// the vertical and `pitch` down from the horizontal, looking at it. The first frame snaps to the
// focus.
//
// Orbiting: look drags (a finger or the left mouse button on no UI element, the right mouse
// button anywhere; PointerInput::lookDelta) turn yaw by dragSensitivity degrees per pixel and
// pitch likewise (dragging up raises the camera); the axes named by yawAxis and pitchAxis (the
// gamepad's right stick in data/input_bindings.json) turn them at stickSpeed degrees per second.
// Orbiting runs on unscaled time, so a paused game can still be looked around. Pitch stays within
// [minPitch, maxPitch]. Without a target the rig orbits its last focus.
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

class OrbitCamera : public Component {
public:
    Ref<SceneObject> target;
    float distance = 10;
    float height = 2;
    float yaw = 0;
    float pitch = 20;
    float minPitch = -5;
    float maxPitch = 85;
    float followSharpness = 6;
    float dragSensitivity = 0.25f;
    float stickSpeed = 120;
    std::string yawAxis = "CameraYaw";
    std::string pitchAxis = "CameraPitch";

    static void Register(TypeBuilder<OrbitCamera>& t);

    void LateUpdate() override;
    glm::vec3 focus() const { return focus_; }

private:
    void Place();

    bool placed_ = false;
    glm::vec3 focus_{0};
};

}  // namespace gw
