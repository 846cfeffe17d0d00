#include "lifting/drop_cue.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "lifting/attach_on_collision.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/type_builder.h"
#include "platform/physics/raycast.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_bounds.h"
#include "platform/render/mesh_renderer.h"

namespace gw {

namespace {
constexpr float kAboveGround = 0.02f;  // the footprint lies just over what it marks
}

void DropCue::Register(TypeBuilder<DropCue>& t) {
    t.Field("hook", &DropCue::hook);
    t.Field("line", &DropCue::line);
    t.Field("footprint", &DropCue::footprint);
    t.Field("litColor", &DropCue::litColor);
    t.Field("onTarget", &DropCue::onTarget);
}
GW_REGISTER_COMPONENT(DropCue)

void DropCue::LateUpdate() {
    AttachOnCollision_QR2* h = hook.get();
    SceneObject* load = h ? h->held() : nullptr;
    Node* place = h ? h->currentPlace() : nullptr;
    onTarget = load && place && h->WithinSnap(load->node(), *place);
    Light(onTarget && place->object() ? place->object()->GetComponent<MeshRenderer>() : nullptr);
    Show(load != nullptr);
    if (load) Cue(*load);
}

void DropCue::Show(bool shown) {
    if (LineRenderer* l = line.get()) l->SetEnabled(shown);
    if (SceneObject* f = footprint.get(); f && f->activeSelf() != shown) f->SetActive(shown);
}

void DropCue::Light(MeshRenderer* place) {
    if (MeshRenderer* was = lit_.get(); was && was != place) {
        was->color = litWas_;
        lit_.reset();
    }
    if (place && !lit_.get()) {
        litWas_ = place->color;
        place->color = litColor;
        lit_ = place->refAs<MeshRenderer>();
    }
    MeshRenderer* mark = footprint.get() ? footprint.get()->GetComponent<MeshRenderer>() : nullptr;
    if (!mark) return;
    if (!footprintColorKept_) {
        footprintWas_ = mark->color;
        footprintColorKept_ = true;
    }
    mark->color = place ? litColor : footprintWas_;
}

void DropCue::Cue(SceneObject& load) {
    const Node& n = load.node();
    MeshBox box = MeshBounds(load, &n);
    if (box.empty()) box.min = box.max = glm::vec3(0);
    const glm::vec3 mid = (box.min + box.max) * 0.5f;
    const glm::vec3 bottom = n.TransformPoint({mid.x, box.min.y, mid.z});
    const glm::vec3 across = n.TransformPoint({box.max.x, box.min.y, mid.z}) - n.TransformPoint({box.min.x, box.min.y, mid.z});
    const glm::vec3 along = n.TransformPoint({mid.x, box.min.y, box.max.z}) - n.TransformPoint({mid.x, box.min.y, box.min.z});

    glm::vec3 ground(bottom.x, 0, bottom.z);
    const glm::vec3 from = bottom - glm::vec3(0, 0.05f, 0);  // below the load's own colliders
    if (auto hit = Raycast(engine(), from, {0, -1, 0}, kRayUnlimited, LayerMask::All(), QueryTriggers::Ignore))
        ground = hit->point;
    if (LineRenderer* l = line.get()) {
        l->useWorldSpace = true;
        l->points = {bottom, ground};
    }
    if (SceneObject* f = footprint.get()) {
        glm::vec3 heading(along.x, 0, along.z);
        if (glm::length(heading) < 1e-4f) heading = {0, 0, 1};
        f->node().SetPositionAndRotation(ground + glm::vec3(0, kAboveGround, 0), LookRotation(glm::normalize(heading)));
        f->node().SetLocalScale({glm::length(glm::vec2(across.x, across.z)), 0.01f, glm::length(heading)});
    }
}

}  // namespace gw
