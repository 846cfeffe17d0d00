/*
 * Works out each frame how far back an orbit camera must sit to show several scene points at once.
 * Follow runs first and eases fitted_ towards the distance FitDistance asks for. WantedFocus then
 * uses that fitted_ to aim, and ViewDistance hands it to the base rig. All of them start from the
 * box that Framed measures.
 */
#include "platform/player/crane_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/type_builder.h"
#include "platform/render/camera.h"

namespace gw {

void CraneCamera::Register(TypeBuilder<CraneCamera>& t) {
    t.Base<OrbitCamera>();
    t.Field("frame", &CraneCamera::frame);
    t.Field("margin", &CraneCamera::margin);
    t.Field("lift", &CraneCamera::lift);
    t.Field("planClearance", &CraneCamera::planClearance);
}
GW_REGISTER_COMPONENT(CraneCamera)

CraneCamera::Span CraneCamera::Framed() const {
    glm::vec3 lo(1e30f), hi(-1e30f);
    bool any = false;
    auto take = [&](const Node* n) {
        if (!n || !n->object() || !n->object()->activeInHierarchy()) return;
        lo = glm::min(lo, n->position());
        hi = glm::max(hi, n->position());
        any = true;
    };
    if (SceneObject* t = target.get()) take(&t->node());
    for (const Ref<Node>& r : frame) take(r.get());
    if (!any) return {};
    // The radius is half the box's diagonal: points (0,0,0) and (6,8,0) give centre (3,4,0) and
    // radius 5.
    return {(lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f, true};
}

glm::vec3 CraneCamera::WantedFocus() const {
    const Span span = Framed();
    if (!span.any) return OrbitCamera::WantedFocus();
    const float drop = lift * fitted_ * std::tan(HalfFov());
    return span.centre + glm::vec3(0, height - drop, 0);
}

float CraneCamera::HalfFov() const {
    // The vertical field: fitAspect widens the view for narrow screens afterwards, as for any rig.
    const Camera* camera = object().GetComponent<Camera>();
    return glm::radians((camera ? camera->fov : 60.0f) * 0.5f);
}

float CraneCamera::FitDistance() const {
    const Span span = Framed();
    // A sphere fits a cone at radius / sin(half angle): radius 5, margin 1.5 and fov 60 give 7.5 /
    // 0.5 = 15. The 0.05 floor keeps a tiny fov from blowing the distance up.
    const float fit = span.radius * margin / std::max(std::sin(HalfFov()), 0.05f);
    return std::max(startDistance_, fit);
}

void CraneCamera::PlaceOtherView() {
    PlacePlan();
    Camera* camera = object().GetComponent<Camera>();
    SceneObject* hook = target.get();
    if (!camera || !hook) return;
    // Saved only on entering the plan; on later frames nearClip already holds the moved value.
    if (!nearMoved_) usualNear_ = camera->nearClip;
    nearMoved_ = true;
    const float overHook = node().position().y - hook->node().position().y - planClearance;
    camera->nearClip = std::max(usualNear_, overHook);
}

void CraneCamera::Follow(float dt) {
    if (!otherView && nearMoved_)
        if (Camera* camera = object().GetComponent<Camera>()) {
            camera->nearClip = usualNear_;
            nearMoved_ = false;
        }
    const float wanted = FitDistance();
    fitted_ = dt <= 0 ? wanted : fitted_ + (wanted - fitted_) * Closing(followSharpness, dt);
}

}  // namespace gw
