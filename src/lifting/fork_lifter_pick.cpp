/*
 * Catches tagged loads in a trigger handler and fixes them to a holder node. The whole catch
 * happens in one call, apart from the tweens, which finish later; the tag both admits a load and,
 * once changed, keeps it from being admitted again.
 */
#include "lifting/fork_lifter_pick.h"

#include "platform/physics/collider.h"
#include "platform/render/hud_marker.h"
#include "platform/animation/node_tweens.h"
#include "platform/core/type_builder.h"

namespace gw {

namespace {
constexpr float kSettleSeconds = 0.25f;
}

void ForkLifterPick::Register(TypeBuilder<ForkLifterPick>& t) {
    t.Field("use_rot", &ForkLifterPick::use_rot);
    t.Field("use_child", &ForkLifterPick::use_child);
    t.Field("rot", &ForkLifterPick::rot);
    t.Field("child", &ForkLifterPick::child);
    t.Field("tagToAttach", &ForkLifterPick::tagToAttach);
    t.Field("newtag", &ForkLifterPick::newtag);
    t.Field("disbale_colliders", &ForkLifterPick::disbale_colliders);
    t.Field("picked", &ForkLifterPick::picked);
    t.Field("droptag", &ForkLifterPick::droptag);
    t.Field("lastobject", &ForkLifterPick::lastobject);
}
GW_REGISTER_COMPONENT(ForkLifterPick)

void ForkLifterPick::OnTriggerEnter(Collider& other) {
    SceneObject& load = other.object();
    if (load.tag != tagToAttach) return;
    picked = load.ref();

    SceneObject* holder = &object();
    // A child node that belongs to no scene object is passed over as well, leaving this object as
    // the holder.
    Node* alternative = use_child ? child.get() : nullptr;
    if (alternative && alternative->object()) holder = alternative->object();
    load.SetParent(holder, true);

    // The target is local, so the re-parenting has to come first: zero then means the holder's
    // origin.
    tweens::LocalMove(load, glm::vec3(0.0f), kSettleSeconds);
    if (use_rot) tweens::LocalRotate(load, rot, kSettleSeconds);
    if (auto* marker = load.GetComponent<HudMarker>()) marker->Hide();
    for (Collider* c : load.GetComponentsInChildren<Collider>(true)) c->isTrigger = disbale_colliders;
    load.tag = newtag;
}

}  // namespace gw
