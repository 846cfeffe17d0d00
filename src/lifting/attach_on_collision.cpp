/*
 * Takes a load through catch and release: the trigger callback filters by tag and the shared flag,
 * Attach reparents the load and retires its body, and Detach(Node&) either tweens it onto a place
 * or lets it fall. The form without arguments picks the place from `count` and advances only when
 * that call succeeds. Hit and miss both end in Release, which clears the holding state and
 * schedules the tag change.
 */
#include "lifting/attach_on_collision.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/collider.h"
#include "platform/core/engine.h"
#include "platform/render/hud_marker.h"
#include "platform/render/mesh_renderer.h"
#include "platform/animation/node_tweens.h"
#include "platform/physics/rigidbody.h"
#include "platform/core/type_builder.h"

namespace gw {

bool AttachOnCollision_QR2::Picked = false;

// The flag is static and outlives any one instance, so a level left with a load on the hook would
// otherwise start with every hook locked out.
void AttachOnCollision_QR2::Start() { Picked = false; }

void AttachOnCollision_QR2::OnTriggerEnter(Collider& other) {
    SceneObject& load = other.object();
    if (load.tag != tagToAttach || Picked) return;
    Attach(load);
}

// Destroy takes effect at the frame's end, so a load released in the frame it was caught can still
// list its old body; skipping that one makes GiveBody add a new body instead of setting up one
// about to vanish.
Rigidbody* AttachOnCollision_QR2::LiveBody(SceneObject& load) const {
    for (Rigidbody* rb : load.GetComponents<Rigidbody>())
        if (removedBody_.get() != rb) return rb;
    return nullptr;
}

void AttachOnCollision_QR2::Attach(SceneObject& load) {
    // Listeners run before `picked`, `holding_` and `Picked` are set, so a Detach called from here
    // returns without doing anything.
    onAttach.Invoke();
    if (Collider* c = pick_collider.get()) c->SetEnabled(false);
    if (Collider* c = drop_collider.get()) c->SetEnabled(true);
    picked = load.ref();
    holding_ = true;

    SceneObject* carrier = &object();
    if (use_child)
        if (Node* n = child.get(); n && n->object()) carrier = n->object();
    load.SetParent(carrier, true);
    tweens::LocalMove(load, glm::vec3(0), kAttachSeconds);
    if (use_rot) tweens::LocalRotate(load, rot, kAttachSeconds);

    if (auto* marker = load.GetComponent<HudMarker>()) marker->Hide();
    // With three positions, counts 0 to 2 reveal a place and any other count reveals none, unlike
    // currentPlace, which clamps.
    if (use_position_pointing && count >= 0 && count < static_cast<int>(positions.size()))
        if (Node* place = positions[static_cast<size_t>(count)].get(); place && place->object())
            RevealPlace(*place->object());

    if (Rigidbody* rb = LiveBody(load)) {
        // Read before the body goes, because GiveBody takes the mass from this field.
        mass = rb->mass;
        // Out of the world now, so that the next physics step already carries the load on the hook;
        // the component itself goes at the frame's end.
        rb->SetEnabled(false);
        removedBody_ = rb->refAs<Rigidbody>();
        engine().Destroy(*rb);
    }
    for (Collider* c : load.GetComponents<Collider>()) c->isTrigger = disbale_colliders;
    Picked = true;
    load.tag = newtag;
    if (change_layer) {
        layer = load.layer;
        load.layer = object().layer;
    }
}

void AttachOnCollision_QR2::RevealPlace(SceneObject& place) {
    if (auto* marker = place.GetComponent<HudMarker>()) marker->Show();
    if (auto* c = place.GetComponent<Collider>()) c->SetEnabled(true);
    if (auto* r = place.GetComponent<MeshRenderer>()) r->SetEnabled(true);
}

Node* AttachOnCollision_QR2::currentPlace() const {
    // The clamp below needs this: an empty list would give it an upper bound of -1, under its
    // lower bound of 0. With three places, count 7 yields index 2.
    if (positions.empty()) return nullptr;
    return positions[static_cast<size_t>(std::clamp(count, 0, static_cast<int>(positions.size()) - 1))].get();
}

bool AttachOnCollision_QR2::WithinSnap(const Node& load, const Node& place) const {
    if (snapDistance > 0) {
        glm::vec3 across = load.position() - place.position();
        // Height is ignored: a load 3 m off along x, 4 m along z and 10 m up measures 5, which a
        // snapDistance of 5 still allows.
        across.y = 0;
        if (glm::length(across) > snapDistance) return false;
    }
    if (snapAngle > 0) {
        glm::vec3 a = load.forward(), b = place.forward();
        a.y = b.y = 0;
        if (glm::length(a) < 1e-4f || glm::length(b) < 1e-4f) return true;  // standing on end: no heading
        // Rounding can push the product of two unit vectors just past 1, where acos returns NaN.
        const float cosine = std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f);
        float degrees = glm::degrees(std::acos(cosine));
        // Folds half turns together: 170 degrees counts as 10, and nothing exceeds 90, so a
        // snapAngle of 90 or more accepts every heading.
        degrees = std::min(degrees, 180 - degrees);
        if (degrees > snapAngle) return false;
    }
    return true;
}

// Taking the pointer by reference lets a second call reuse the body the first one added, which
// matters when both body flags are set in Detach.
void AttachOnCollision_QR2::GiveBody(SceneObject& load, Rigidbody*& body) {
    if (!body) body = load.AddComponent<Rigidbody>();
    body->mass = mass;
    body->interpolate = true;
}

bool AttachOnCollision_QR2::Detach(Node& position) {
    if (!Picked || !holding_) return false;
    SceneObject* load = picked.get();
    if (!load) {
        // The load was destroyed while held: nothing to put down, but the other hooks must not
        // stay locked out for the rest of the level.
        holding_ = false;
        Picked = false;
        return false;
    }
    if (!WithinSnap(load->node(), position)) {
        // Let go where it hangs, in the place's frame, so that a miss lands on the ground below.
        onMiss.Invoke();
        load->SetParent(position.object() ? position.object()->parent() : nullptr, true);
        Rigidbody* body = LiveBody(*load);
        // Both body flags are bypassed on a miss, since a load without a body would not fall.
        GiveBody(*load, body);
        Release(*load);
        return false;
    }
    onDetach.Invoke();
    Move(load->node(), position);

    Rigidbody* body = LiveBody(*load);
    // This flag works only if the hook's own object has a Rigidbody; addnew_rigidboy has no such
    // condition.
    if (add_rigidbody && object().GetComponent<Rigidbody>()) GiveBody(*load, body);
    if (addnew_rigidboy) GiveBody(*load, body);
    Release(*load);
    return true;
}

void AttachOnCollision_QR2::Release(SceneObject& load) {
    if (auto* first = load.GetComponent<Collider>()) first->isTrigger = remain_trigger;
    // EnableBoxCollider finds the load through `lastobject`, as `picked` is cleared here.
    lastobject = load.ref();
    picked.reset();
    holding_ = false;
    Picked = false;
    Invoke("EnableBoxCollider", kTagRestoreSeconds);
}

void AttachOnCollision_QR2::Detach() {
    if (!Picked || !holding_ || positions.empty()) return;
    const int last = static_cast<int>(positions.size()) - 1;
    count = std::clamp(count, 0, last);  // authored out of range: the nearest place
    Node* place = positions[static_cast<size_t>(count)].get();
    if (!place || !Detach(*place)) return;
    if (count >= last) return;
    ++count;
    engine().log().Write(std::to_string(count));
    if (count >= static_cast<int>(pickables.size())) return;
    Node* next = pickables[static_cast<size_t>(count)].get();
    if (!next || !next->object()) return;
    if (auto* marker = next->object()->GetComponent<HudMarker>()) marker->Show();
    if (auto* c = next->object()->GetComponent<Collider>()) c->SetEnabled(true);
}

void AttachOnCollision_QR2::DetachOnto(SceneObject* position) {
    if (position) Detach(position->node());
}

void AttachOnCollision_QR2::Move(Node& trans, Node& pos) {
    SceneObject* load = trans.object();
    SceneObject* place = pos.object();
    if (!load || !place) return;
    // Sharing the place's parent puts both local positions in one frame, so copying x, y and z
    // separately lands the load on the place.
    load->SetParent(place->parent(), true);

    Ref<SceneObject> loadRef = load->ref();
    Ref<SceneObject> placeRef = place->ref();
    tweens::LocalMoveX(*load, pos.localPosition().x, kStageSeconds);
    // Each stage reads the place when it starts, so a place that moves meanwhile is still met.
    tweens::LocalMoveZ(*load, pos.localPosition().z, kStageSeconds).OnComplete([loadRef, placeRef] {
        SceneObject* l = loadRef.get();
        SceneObject* p = placeRef.get();
        if (!l || !p) return;
        tweens::Scale(*l, p->node().localScale(), kStageSeconds);
        tweens::LocalRotate(*l, p->node().localEulerAngles(), kStageSeconds).OnComplete([loadRef, placeRef] {
            SceneObject* l2 = loadRef.get();
            SceneObject* p2 = placeRef.get();
            if (l2 && p2) tweens::LocalMoveY(*l2, p2->node().localPosition().y, kStageSeconds);
        });
    });
}

// Changes only the tag, and does nothing if the load was destroyed in the meantime.
void AttachOnCollision_QR2::EnableBoxCollider() {
    if (SceneObject* o = lastobject.get()) o->tag = oldtag ? tagToAttach : "Untagged";
}

void AttachOnCollision_QR2::Register(TypeBuilder<AttachOnCollision_QR2>& t) {
    using A = AttachOnCollision_QR2;
    t.Field("use_rot", &A::use_rot);
    t.Field("use_child", &A::use_child);
    t.Field("rot", &A::rot);
    t.Field("child", &A::child);
    t.StaticField("Picked", &A::Picked);
    t.Field("tagToAttach", &A::tagToAttach);
    t.Field("newtag", &A::newtag);
    t.Field("oldtag", &A::oldtag);
    t.Field("add_rigidbody", &A::add_rigidbody);
    t.Field("addnew_rigidboy", &A::addnew_rigidboy);
    t.Field("disbale_colliders", &A::disbale_colliders);
    t.Field("change_layer", &A::change_layer);
    t.Field("remain_trigger", &A::remain_trigger);
    t.Field("pick_collider", &A::pick_collider);
    t.Field("drop_collider", &A::drop_collider);
    t.Field("picked", &A::picked);
    t.Field("lastobject", &A::lastobject);
    t.Field("onAttach", &A::onAttach);
    t.Field("onDetach", &A::onDetach);
    t.Field("onMiss", &A::onMiss);
    t.Field("snapDistance", &A::snapDistance);
    t.Field("snapAngle", &A::snapAngle);
    t.Field("mass", &A::mass);
    t.Field("layer", &A::layer);
    t.Field("pickables", &A::pickables);
    t.Field("positions", &A::positions);
    t.Field("use_position_pointing", &A::use_position_pointing);
    t.Field("count", &A::count);
    t.Field("attachSound", &A::attachSound);
    t.Field("droptag", &A::droptag);
    t.Field("newparent", &A::newparent);
    t.Field("specialTransform", &A::specialTransform);
    // The cast picks the overload without arguments; the object form shares the name `Detach`.
    t.Op("Detach", static_cast<void (A::*)()>(&A::Detach));
    t.Op("Detach", &A::DetachOnto);
    t.Op("EnableBoxCollider", &A::EnableBoxCollider);
}
GW_REGISTER_COMPONENT(AttachOnCollision_QR2)

}  // namespace gw
