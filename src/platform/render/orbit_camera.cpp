/*
 * Turns pointer drags and input axes into yaw and pitch, then moves the object's node round a
 * smoothed focus point. LateUpdate settles the angles first, then the focus, and Place computes
 * the pose from both. `placed_` marks whether the focus has been set once, which separates the
 * first snap from later smoothing.
 */
#include "platform/render/orbit_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/ui/pointer_input.h"
#include "platform/core/type_builder.h"
#include "platform/input/input.h"

namespace gw {

void OrbitCamera::Register(TypeBuilder<OrbitCamera>& t) {
    t.Field("target", &OrbitCamera::target);
    t.Field("distance", &OrbitCamera::distance);
    t.Field("height", &OrbitCamera::height);
    t.Field("yaw", &OrbitCamera::yaw);
    t.Field("pitch", &OrbitCamera::pitch);
    t.Field("minPitch", &OrbitCamera::minPitch);
    t.Field("maxPitch", &OrbitCamera::maxPitch);
    t.Field("followSharpness", &OrbitCamera::followSharpness);
    t.Field("dragSensitivity", &OrbitCamera::dragSensitivity);
    t.Field("stickSpeed", &OrbitCamera::stickSpeed);
    t.Field("yawAxis", &OrbitCamera::yawAxis);
    t.Field("pitchAxis", &OrbitCamera::pitchAxis);
}
GW_REGISTER_COMPONENT(OrbitCamera)

void OrbitCamera::LateUpdate() {
    Engine& e = engine();
    const float unscaled = e.time().unscaledDelta;
    if (PointerInput* pointers = e.FindSystem<PointerInput>()) {
        // A drag is already a distance covered, so it is not multiplied by time as the axis values
        // below are.
        const glm::vec2 drag = pointers->lookDelta();
        yaw += drag.x * dragSensitivity;
        pitch += drag.y * dragSensitivity;
    }
    if (!yawAxis.empty()) yaw += e.System<Input>().GetAxis(yawAxis) * stickSpeed * unscaled;
    if (!pitchAxis.empty()) pitch += e.System<Input>().GetAxis(pitchAxis) * stickSpeed * unscaled;
    yaw = Repeat360(yaw);
    // std::clamp needs its low bound first, so limits given in the wrong order are sorted here.
    pitch = std::clamp(pitch, std::min(minPitch, maxPitch), std::max(minPitch, maxPitch));

    if (SceneObject* t = target.get()) {
        const glm::vec3 wanted = t->node().position() + glm::vec3(0, height, 0);
        // The exponential makes the share closed independent of frame rate: sharpness 6 over 1/60
        // s closes 1 - e^-0.1, about 9.5% of the gap.
        if (!placed_) focus_ = wanted;
        else focus_ += (wanted - focus_) * (1 - std::exp(-followSharpness * e.time().frameDelta));
    } else if (!placed_) {
        // With no target at first, the focus is taken `distance` ahead of where the node already
        // stands.
        focus_ = node().position() + node().forward() * distance;
    }
    placed_ = true;
    Place();
}

void OrbitCamera::Place() {
    const glm::quat turn = EulerToQuat(glm::vec3(pitch, yaw, 0));
    const glm::vec3 back = turn * glm::vec3(0, 0, -1);
    // The minimum distance keeps the look direction below from becoming a zero vector.
    const glm::vec3 position = focus_ + back * std::max(distance, 0.01f);
    node().SetPositionAndRotation(position, LookRotation(focus_ - position));
}

}  // namespace gw

