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
// pitch likewise (dragging up raises the camera); the axes named by yawAxis and pitchAxis turn them
// at stickSpeed degrees per second. Pitch stays within [minPitch, maxPitch].
//
// Zoom: each mouse-wheel step away from the player brings the camera wheelZoom (a fraction of the
// distance) closer, a pinch spreading by one pixel pinchZoom closer, and zoomAxis zooms at
// zoomSpeed fractions per second; the distance stays within [minDistance, maxDistance]. A press of
// resetAxis puts yaw, pitch and distance back to where the level placed them (ResetView).
//
// Clearance: the camera never goes below the ground — it stays groundClearance above whatever a
// ray straight down finds under it — nor inside the target: it stays outside the box around the
// target's visible meshes, grown by the clearance.
//
// Narrow screens: with fitAspect set (say 16/9), a screen narrower than that pushes the camera
// back so that the width seen around the focus stays what fitAspect shows (a phone held upright
// still sees the truck beside the machine).
//
// Orbiting and zoom run on unscaled time, so a paused game can still be looked around. Without a
// target the rig orbits its last focus.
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
    std::string zoomAxis = "CameraZoom";
    std::string resetAxis = "CameraReset";
    float minDistance = 4;
    float maxDistance = 40;
    float wheelZoom = 0.1f;
    float pinchZoom = 0.004f;
    float zoomSpeed = 1;
    float groundClearance = 0.5f;
    float fitAspect = 0;

    static void Register(TypeBuilder<OrbitCamera>& t);

    void LateUpdate() override;
    void ResetView();
    glm::vec3 focus() const { return focus_; }

private:
    void Orbit(float unscaled);
    void Place();
    float AspectDistance() const;
    glm::vec3 KeepClear(glm::vec3 position) const;

    bool placed_ = false;
    bool resetHeld_ = false;
    glm::vec3 focus_{0};
    float startYaw_ = 0, startPitch_ = 0, startDistance_ = 0;
};

}  // namespace gw
