/*
 * Eases a heading toward the target's forward direction for the orbit view, and places the camera
 * in the seat for the other view. The orbit reads the eased heading_, while the seat view takes
 * the target's heading directly and so turns without lag.
 */
#include "platform/player/chase_camera.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/core/math.h"
#include "platform/core/type_builder.h"

namespace gw {

void ChaseCamera::Register(TypeBuilder<ChaseCamera>& t) {
    t.Base<OrbitCamera>();
    t.Field("turnSharpness", &ChaseCamera::turnSharpness);
    t.Field("cabPosition", &ChaseCamera::cabPosition);
    t.Field("cabPitch", &ChaseCamera::cabPitch);
}
GW_REGISTER_COMPONENT(ChaseCamera)

float ChaseCamera::TargetHeading() const {
    SceneObject* t = target.get();
    // Without a target the last heading holds.
    if (!t) return heading_;
    const glm::vec3 f = t->node().forward();
    if (std::abs(f.x) < 1e-5f && std::abs(f.z) < 1e-5f) return heading_;  // pointing straight up or down
    // Forward along +z gives 0 degrees, along +x 90.
    return glm::degrees(std::atan2(f.x, f.z));
}

void ChaseCamera::Follow(float dt) {
    const float wanted = TargetHeading();
    // No time to ease over: jump straight to the target's heading.
    if (dt <= 0) {
        heading_ = Repeat360(wanted);
        return;
    }
    // The short way round, so that a heading across north does not swing the long way.
    const float gap = Repeat360(wanted - heading_ + 180) - 180;
    // From 350 to a wanted 10 the gap is 20, not -340.
    heading_ = Repeat360(heading_ + gap * Closing(turnSharpness, dt));
}

void ChaseCamera::PlaceOtherView() {
    SceneObject* t = target.get();
    if (!t) {
        PlacePlan();
        return;
    }
    const glm::vec3 seat = t->node().TransformPoint(cabPosition);
    // Only the look away from the starting yaw counts, so an untouched view faces straight ahead.
    const float look = TargetHeading() + (yaw - startYaw_);
    node().SetPositionAndRotation(seat, EulerToQuat(glm::vec3(cabPitch + (pitch - startPitch_), look, 0)));
}

}  // namespace gw
