#include "platform/player/orbit_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/type_builder.h"
#include "platform/input/input.h"
#include "platform/physics/raycast.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/system.h"
#include "platform/ui/pointer_input.h"

namespace gw {

namespace {

constexpr float kRayStart = 50;

struct Box {
    glm::vec3 min{1e30f}, max{-1e30f};
    bool empty() const { return min.x > max.x; }
};

// The world box around the target's visible meshes (primitives span -0.5..0.5 on each axis).
Box MeshBounds(SceneObject& root) {
    Box box;
    root.ForEachInSubtree([&](SceneObject& o) {
        for (MeshRenderer* r : o.GetComponents<MeshRenderer>()) {
            if (!r->visible()) continue;
            const glm::mat4 m = o.node().localToWorldMatrix();
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
                const glm::vec3 w(m * glm::vec4(corner, 1));
                box.min = glm::min(box.min, w);
                box.max = glm::max(box.max, w);
            }
        }
    });
    return box;
}

// How far along `dir` from `from` (inside the box) the ray leaves it.
float ExitDistance(const Box& box, glm::vec3 from, glm::vec3 dir) {
    float t = 1e30f;
    for (int a = 0; a < 3; ++a) {
        if (dir[a] > 1e-6f) t = std::min(t, (box.max[a] - from[a]) / dir[a]);
        else if (dir[a] < -1e-6f) t = std::min(t, (box.min[a] - from[a]) / dir[a]);
    }
    return std::max(t, 0.0f);
}

bool Inside(const Box& box, glm::vec3 p) {
    return p.x > box.min.x && p.y > box.min.y && p.z > box.min.z && p.x < box.max.x && p.y < box.max.y &&
           p.z < box.max.z;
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
    t.Field("minDistance", &OrbitCamera::minDistance);
    t.Field("maxDistance", &OrbitCamera::maxDistance);
    t.Field("wheelZoom", &OrbitCamera::wheelZoom);
    t.Field("pinchZoom", &OrbitCamera::pinchZoom);
    t.Field("zoomSpeed", &OrbitCamera::zoomSpeed);
    t.Field("groundClearance", &OrbitCamera::groundClearance);
    t.Field("fitAspect", &OrbitCamera::fitAspect);
    t.Op("ResetView", &OrbitCamera::ResetView);
}
GW_REGISTER_COMPONENT(OrbitCamera)

void OrbitCamera::ResetView() {
    yaw = startYaw_;
    pitch = startPitch_;
    distance = startDistance_;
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
    if (zoomSteps != 0) distance *= std::exp(-zoomSteps);
    const bool reset = !resetAxis.empty() && input.GetAxis(resetAxis) > 0.5f;
    if (reset && !resetHeld_) ResetView();
    resetHeld_ = reset;
    yaw = Repeat360(yaw);
    pitch = std::clamp(pitch, std::min(minPitch, maxPitch), std::max(minPitch, maxPitch));
    distance = std::clamp(distance, std::min(minDistance, maxDistance), std::max(minDistance, maxDistance));
}

void OrbitCamera::LateUpdate() {
    Engine& e = engine();
    if (!placed_) {
        startYaw_ = yaw;
        startPitch_ = pitch;
        startDistance_ = distance;
    }
    Orbit(e.time().unscaledDelta);
    if (SceneObject* t = target.get()) {
        const glm::vec3 wanted = t->node().position() + glm::vec3(0, height, 0);
        if (!placed_) focus_ = wanted;
        else focus_ += (wanted - focus_) * (1 - std::exp(-followSharpness * e.time().frameDelta));
    } else if (!placed_) {
        focus_ = node().position() + node().forward() * distance;
    }
    placed_ = true;
    Place();
}

float OrbitCamera::AspectDistance() const {
    if (fitAspect <= 0) return distance;
    const RenderSystem* render = engine().FindSystem<RenderSystem>();
    if (!render || render->viewport().y <= 0) return distance;
    const float aspect = static_cast<float>(render->viewport().x) / render->viewport().y;
    return aspect < fitAspect ? distance * fitAspect / aspect : distance;
}

glm::vec3 OrbitCamera::KeepClear(glm::vec3 position) const {
    if (SceneObject* t = target.get()) {
        Box box = MeshBounds(*t);
        if (!box.empty()) {
            box.min -= glm::vec3(groundClearance);
            box.max += glm::vec3(groundClearance);
            const glm::vec3 away = position - focus_;
            if (Inside(box, position) && glm::length(away) > 1e-4f) {
                const glm::vec3 dir = glm::normalize(away);
                position += dir * ExitDistance(box, position, dir);
            }
        }
    }
    const glm::vec3 from(position.x, std::max(position.y, focus_.y) + kRayStart, position.z);
    auto hit = Raycast(engine(), from, glm::vec3(0, -1, 0), kRayUnlimited, LayerMask::All(), QueryTriggers::Ignore);
    if (hit && position.y < hit->point.y + groundClearance) position.y = hit->point.y + groundClearance;
    return position;
}

void OrbitCamera::Place() {
    const glm::quat turn = EulerToQuat(glm::vec3(pitch, yaw, 0));
    const glm::vec3 back = turn * glm::vec3(0, 0, -1);
    const glm::vec3 position = KeepClear(focus_ + back * std::max(AspectDistance(), 0.01f));
    node().SetPositionAndRotation(position, LookRotation(focus_ - position));
}

}  // namespace gw
