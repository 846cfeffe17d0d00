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
// The other view: a press of viewAxis (or ToggleView, which a camera that is off ignores) switches to the rig's other view and back;
// for this rig that is the plan, straight down on the focus with the orbit's heading up the
// screen, so that offsets across the ground read true. Reset also brings the usual view back.
//
// Orbiting and zoom run on unscaled time, so a paused game can still be looked around. Without a
// target the rig orbits its last focus.
//
// The rigs of the machine kinds (ChaseCamera, CraneCamera) are made from this one: they choose
// the focus, the heading the yaw is counted from, the distance the view needs and their other
// view.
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
    std::string viewAxis = "CameraView";
    bool otherView = false;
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
    void ToggleView();
    glm::vec3 focus() const { return focus_; }
    // The yaw the camera is turned to this frame: the player's yaw on top of the rig's heading.
    float viewYaw() const { return yaw + Heading(); }

protected:
    // Where the focus heads for this frame (it follows smoothly).
    virtual glm::vec3 WantedFocus() const;
    // What the player's yaw is counted from: 0, north, for a rig that does not turn.
    virtual float Heading() const { return 0; }
    // Called once a frame before the focus moves, with the frame's scaled time (0 on the first
    // frame, which snaps).
    virtual void Follow(float /*dt*/) {}
    // The distance the view needs this frame at the level's zoom; the player's zoom scales it.
    virtual float ViewDistance() const { return startDistance_; }
    virtual void PlaceOtherView();
    void PlacePlan();
    // A smoothing step that closes 1 - e^(-sharpness dt) of a gap.
    static float Closing(float sharpness, float dt);

    float startYaw_ = 0, startPitch_ = 0, startDistance_ = 0;

private:
    void Orbit(float unscaled);
    void Place();
    float AspectDistance() const;
    glm::vec3 KeepClear(glm::vec3 position) const;

    bool placed_ = false;
    bool resetHeld_ = false;
    bool viewHeld_ = false;
    glm::vec3 focus_{0};
};

}  // namespace gw
