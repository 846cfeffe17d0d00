/*
 * Runs once per late update as a chain: Hanging picks the load and its target, Light recolours
 * target and footprint, Show toggles the cue, and Cue draws it from a fresh Measure. Light and
 * Show run even with nothing hanging, since that is how colours are restored and the cue hidden
 * after a release. The borrowed colours are kept in members between frames.
 */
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
    t.Field("load", &DropCue::load);
    t.Field("place", &DropCue::place);
    t.Field("tolerance", &DropCue::tolerance);
    t.Field("liftedHeight", &DropCue::liftedHeight);
    t.Field("onTarget", &DropCue::onTarget);
}
GW_REGISTER_COMPONENT(DropCue)

SceneObject* DropCue::Hanging(Node*& target, bool& over) const {
    // A set hook decides alone. `target` may be filled in while nothing is held, so callers must
    // go by the returned load.
    if (AttachOnCollision_QR2* h = hook.get()) {
        SceneObject* held = h->held();
        target = h->currentPlace();
        over = held && target && h->WithinSnap(held->node(), *target);
        return held;
    }
    // The early returns below leave `over` untouched, so the caller has to pass it in as false.
    SceneObject* l = load.get();
    target = place.get();
    if (!l || !l->activeInHierarchy()) return nullptr;
    const Drop drop = Measure(engine(), *l);
    // With liftedHeight 0.15, a bottom at 1.10 over ground at 1.00 counts as resting, while one at
    // 1.30 hangs.
    if (drop.bottom.y - drop.ground.y <= liftedHeight) return nullptr;
    if (target) {
        glm::vec3 off = l->node().position() - target->position();
        // Height is dropped, so an offset of (0.2, 3, 0.1) measures about 0.22 and is within a
        // tolerance of 0.3.
        off.y = 0;
        over = glm::length(off) <= tolerance;
    }
    return l;
}

void DropCue::LateUpdate() {
    Node* target = nullptr;
    bool over = false;
    SceneObject* hanging = Hanging(target, over);
    onTarget = hanging && over;
    // `over` becomes true only with a target, so onTarget guards the dereference.
    Light(onTarget && target->object() ? target->object()->GetComponent<MeshRenderer>() : nullptr);
    Show(hanging != nullptr);
    if (hanging) Cue(Measure(engine(), *hanging));
}

void DropCue::Show(bool shown) {
    if (LineRenderer* l = line.get()) l->SetEnabled(shown);
    if (SceneObject* f = footprint.get(); f && f->activeSelf() != shown) f->SetActive(shown);
}

void DropCue::Light(MeshRenderer* place) {
    // The old place gets its colour back before litWas_ is overwritten. While the place stays the
    // same neither branch runs, otherwise litColor would be saved as the original.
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
    // Kept once, before the first write to the footprint's colour.
    if (!footprintColorKept_) {
        footprintWas_ = mark->color;
        footprintColorKept_ = true;
    }
    mark->color = place ? litColor : footprintWas_;
}

DropCue::Drop DropCue::Measure(Engine& engine, SceneObject& load) {
    const Node& n = load.node();
    MeshBox box = MeshBounds(load, &n);
    // A load without mesh bounds shrinks to its node's origin.
    if (box.empty()) box.min = box.max = glm::vec3(0);
    const glm::vec3 mid = (box.min + box.max) * 0.5f;
    Drop d;
    d.bottom = n.TransformPoint({mid.x, box.min.y, mid.z});
    // Subtracting transformed corners keeps the node's rotation and scale: a box 2 wide under
    // scale 2 gives a vector 4 long.
    d.across = n.TransformPoint({box.max.x, box.min.y, mid.z}) - n.TransformPoint({box.min.x, box.min.y, mid.z});
    d.along = n.TransformPoint({mid.x, box.min.y, box.max.z}) - n.TransformPoint({mid.x, box.min.y, box.min.z});
    // Height 0 stands in when the ray hits nothing.
    d.ground = {d.bottom.x, 0, d.bottom.z};
    const glm::vec3 from = d.bottom - glm::vec3(0, 0.05f, 0);  // below the load's own colliders
    if (auto hit = Raycast(engine, from, {0, -1, 0}, kRayUnlimited, LayerMask::All(), QueryTriggers::Ignore))
        d.ground = hit->point;
    return d;
}

void DropCue::Cue(const Drop& d) {
    if (LineRenderer* l = line.get()) {
        l->useWorldSpace = true;
        l->points = {d.bottom, d.ground};
    }
    if (SceneObject* f = footprint.get()) {
        glm::vec3 heading(d.along.x, 0, d.along.z);
        // A load whose z side points straight up has no heading on the ground, and normalizing a
        // zero vector would give NaN.
        if (glm::length(heading) < 1e-4f) heading = {0, 0, 1};
        f->node().SetPositionAndRotation(d.ground + glm::vec3(0, kAboveGround, 0), LookRotation(glm::normalize(heading)));
        f->node().SetLocalScale({glm::length(glm::vec2(d.across.x, d.across.z)), 0.01f, glm::length(heading)});
    }
}

}  // namespace gw
