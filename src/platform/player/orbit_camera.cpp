/*
 * Turns the player's input into yaw, pitch and distance, and from them places the camera around a
 * focus point that trails its target. LateUpdate drives it all in a fixed order: Orbit reads
 * input, Follow lets a derived rig update its own state, the focus moves towards WantedFocus, and
 * then Place or PlaceOtherView sets the node. The first pass, while placed_ is false, records the
 * starting pose that ResetView returns to and that AspectDistance measures zoom against.
 */
#include "platform/player/orbit_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/type_builder.h"
#include "platform/input/input.h"
#include "platform/physics/raycast.h"
#include "platform/render/mesh_bounds.h"
#include "platform/render/system.h"
#include "platform/ui/pointer_input.h"

namespace gw {

namespace {

constexpr float kRayStart = 50;

// How far along `dir` from `from` (inside the box) the ray leaves it.
float ExitDistance(const MeshBox& box, glm::vec3 from, glm::vec3 dir) {
    // Each axis gives the distance to the face the ray heads for, and the nearest one is the exit.
    // From the centre of a box reaching 2 in x and 1 in y, the direction (0.6, 0.8, 0) gives 3.33
    // and 1.25, so 1.25. Axes the ray barely moves along are skipped, which avoids dividing by
    // zero.
    float t = 1e30f;
    for (int a = 0; a < 3; ++a) {
        if (dir[a] > 1e-6f) t = std::min(t, (box.max[a] - from[a]) / dir[a]);
        else if (dir[a] < -1e-6f) t = std::min(t, (box.min[a] - from[a]) / dir[a]);
    }
    return std::max(t, 0.0f);
}

}  // namespace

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
    t.Field("zoomAxis", &OrbitCamera::zoomAxis);
    t.Field("resetAxis", &OrbitCamera::resetAxis);
    t.Field("viewAxis", &OrbitCamera::viewAxis);
    t.Field("otherView", &OrbitCamera::otherView);
    t.Field("minDistance", &OrbitCamera::minDistance);
    t.Field("maxDistance", &OrbitCamera::maxDistance);
    t.Field("wheelZoom", &OrbitCamera::wheelZoom);
    t.Field("pinchZoom", &OrbitCamera::pinchZoom);
    t.Field("zoomSpeed", &OrbitCamera::zoomSpeed);
    t.Field("groundClearance", &OrbitCamera::groundClearance);
    t.Field("fitAspect", &OrbitCamera::fitAspect);
    t.Op("ResetView", &OrbitCamera::ResetView);
    t.Op("ToggleView", &OrbitCamera::ToggleView);
}
GW_REGISTER_COMPONENT(OrbitCamera)

void OrbitCamera::ResetView() {
    yaw = startYaw_;
    pitch = startPitch_;
    distance = startDistance_;
    otherView = false;
}

void OrbitCamera::ToggleView() {
    // A level's button may name several cameras; only the one that is on changes its view.
    if (isActiveAndEnabled()) otherView = !otherView;
}

// Exponential, so the result does not depend on the frame rate: two steps of dt/2 leave the same
// gap as one of dt. Sharpness 6 at 1/60 s closes about 9.5% of it.
float OrbitCamera::Closing(float sharpness, float dt) { return 1 - std::exp(-sharpness * dt); }

glm::vec3 OrbitCamera::WantedFocus() const {
    if (SceneObject* t = target.get()) return t->node().position() + glm::vec3(0, height, 0);
    // With no target the wanted point is the present one, so the gap is zero and the focus rests.
    return focus_;
}

void OrbitCamera::Orbit(float unscaled) {
    Engine& e = engine();
    Input& input = e.System<Input>();
    float zoomSteps = 0;  // positive brings the camera closer, in fractions of the distance
    if (PointerInput* pointers = e.FindSystem<PointerInput>()) {
        const glm::vec2 drag = pointers->lookDelta();
        yaw += drag.x * dragSensitivity;
        pitch += drag.y * dragSensitivity;
        zoomSteps += pointers->scrollDelta() * wheelZoom + pointers->pinchDelta() * pinchZoom;
    }
    if (!yawAxis.empty()) yaw += input.GetAxis(yawAxis) * stickSpeed * unscaled;
    if (!pitchAxis.empty()) pitch += input.GetAxis(pitchAxis) * stickSpeed * unscaled;
    if (!zoomAxis.empty()) zoomSteps += input.GetAxis(zoomAxis) * zoomSpeed * unscaled;
    // Zooming by an exponent makes equal steps in and out cancel: 10 becomes 9.05 after +0.1 and
    // is 10 again after -0.1.
    if (zoomSteps != 0) distance *= std::exp(-zoomSteps);
    const bool reset = !resetAxis.empty() && input.GetAxis(resetAxis) > 0.5f;
    // Acts only on the frame the axis rises above 0.5; resetHeld_ blocks repeats while it is held.
    // The view axis below works the same way, where a repeat would flip the view every frame.
    if (reset && !resetHeld_) ResetView();
    resetHeld_ = reset;
    const bool view = !viewAxis.empty() && input.GetAxis(viewAxis) > 0.5f;
    if (view && !viewHeld_) ToggleView();
    viewHeld_ = view;
    yaw = Repeat360(yaw);
    // std::clamp is undefined when its low bound exceeds its high one, so limits entered the wrong
    // way round are put in order first.
    pitch = std::clamp(pitch, std::min(minPitch, maxPitch), std::max(minPitch, maxPitch));
    distance = std::clamp(distance, std::min(minDistance, maxDistance), std::max(minDistance, maxDistance));
}

void OrbitCamera::LateUpdate() {
    Engine& e = engine();
    if (!placed_) {
        // Taken before Orbit, so that input on the very first frame does not become part of the
        // pose a reset restores.
        startYaw_ = yaw;
        startPitch_ = pitch;
        startDistance_ = distance;
    }
    Orbit(e.time().unscaledDelta);
    const float dt = placed_ ? e.time().frameDelta : 0;
    // A rig that starts without a target needs some point to orbit, so it takes the one `distance`
    // ahead of its node.
    if (!placed_ && !target.get()) focus_ = node().position() + node().forward() * distance;
    // Must come before WantedFocus, which in a derived rig may depend on what Follow has just
    // updated, as CraneCamera's does.
    Follow(dt);
    const glm::vec3 wanted = WantedFocus();
    if (!placed_) focus_ = wanted;
    else focus_ += (wanted - focus_) * Closing(followSharpness, dt);
    placed_ = true;
    if (otherView) PlaceOtherView();
    else Place();
}

void OrbitCamera::PlaceOtherView() { PlacePlan(); }

void OrbitCamera::PlacePlan() {
    const glm::quat heading = EulerToQuat(glm::vec3(0, viewYaw(), 0));
    // Looking straight down, the world's up is parallel to the view and cannot orient it, so the
    // heading's forward serves as up.
    const glm::vec3 up = heading * glm::vec3(0, 0, 1);
    const glm::vec3 position = focus_ + glm::vec3(0, std::max(AspectDistance(), 0.01f), 0);
    node().SetPositionAndRotation(position, LookRotation(glm::vec3(0, -1, 0), up));
}

float OrbitCamera::AspectDistance() const {
    // The player's zoom is a share of where the level placed the camera, so that it also scales
    // a distance the rig works out for itself.
    const float zoomed = startDistance_ > 0 ? ViewDistance() * distance / startDistance_ : distance;
    // If the level placed the camera at 10, the player zoomed to 5 and the rig asks for 24, zoomed
    // is 12.
    if (fitAspect <= 0) return zoomed;
    const RenderSystem* render = engine().FindSystem<RenderSystem>();
    if (!render || render->viewport().y <= 0) return zoomed;
    const float aspect = static_cast<float>(render->viewport().x) / render->viewport().y;
    // With fitAspect 1.78 a square screen, aspect 1, puts the camera 1.78 times as far away.
    return aspect < fitAspect ? zoomed * fitAspect / aspect : zoomed;
}

glm::vec3 OrbitCamera::KeepClear(glm::vec3 position) const {
    if (SceneObject* t = target.get()) {
        MeshBox box = MeshBounds(*t);
        if (!box.empty()) {
            box.min -= glm::vec3(groundClearance);
            box.max += glm::vec3(groundClearance);
            const glm::vec3 away = position - focus_;
            // Moves out along the line from the focus, which keeps the viewing direction. The
            // length check avoids normalizing a zero vector.
            if (box.contains(position) && glm::length(away) > 1e-4f) {
                const glm::vec3 dir = glm::normalize(away);
                position += dir * ExitDistance(box, position, dir);
            }
        }
    }
    // Starting above both the camera and the focus lets the ray find ground that has risen over
    // the camera, which a ray starting at the camera would miss.
    const glm::vec3 from(position.x, std::max(position.y, focus_.y) + kRayStart, position.z);
    auto hit = Raycast(engine(), from, glm::vec3(0, -1, 0), kRayUnlimited, LayerMask::All(), QueryTriggers::Ignore);
    if (hit && position.y < hit->point.y + groundClearance) position.y = hit->point.y + groundClearance;
    return position;
}

void OrbitCamera::Place() {
    const glm::quat turn = EulerToQuat(glm::vec3(pitch, viewYaw(), 0));
    const glm::vec3 back = turn * glm::vec3(0, 0, -1);
    const glm::vec3 position = KeepClear(focus_ + back * std::max(AspectDistance(), 0.01f));
    // Aims from the final position, since KeepClear may have moved the camera off the orbit and
    // `turn` would then miss the focus.
    node().SetPositionAndRotation(position, LookRotation(focus_ - position));
}

}  // namespace gw
