#pragma once
// The catching end of a crane (a hook block, a crab): a load with `tagToAttach` that enters this
// object's trigger volume leaves physics, becomes a child of the hook (or of `child`), is tweened
// into the attachment point in 0.25 s and is re-tagged `newtag`. Detach puts it down on a target
// place with the three-stage Move (x and z, then scale and rotation, then y: 0.75 s in all) and
// gives it a rigid body again as configured.
//
// What callers may rely on:
// - Only one load is held in the whole game at a time: `Picked` is shared by every instance, and
//   while it is set every instance ignores loads. Each instance clears it before its first frame.
// - The level's lifts are `pickables[i]` onto `positions[i]`; Detach() walks `count` up to the last
//   place and then stays there (a further load goes onto the last place again, nothing more is
//   revealed). Each advance writes the new `count` to the log, as a bare number.
// - `mass` becomes the mass of a caught load's own body; a load without one leaves it unchanged.
// - On release only the load's first collider gets `remain_trigger`; the others keep the trigger
//   flag `disbale_colliders` gave them while held. The load keeps the hook's layer.
// - For 0.25 s after a release the load still carries `newtag` (a hook cannot catch it again);
//   then EnableBoxCollider gives it back `tagToAttach` (`oldtag`) or "Untagged".
// - A release by an instance that is not holding a load does nothing. If the held load was
//   destroyed meanwhile, the release only frees the shared flag.
// - Detach() does nothing when the current place is gone. Revealing the next load shows its
//   marker and enables its first collider; a part it lacks is skipped, and nothing is revealed
//   past the end of `pickables`.
//
// - Aim: with `snapDistance` set, a release puts the load onto its place only when the load hangs
//   within that many metres of it across the ground (and, with `snapAngle` set, turned within that
//   many degrees of it; the loads are boxes, so half a turn looks the same). Otherwise the load is
//   let go where it hangs: it leaves the hook with a body of its own, falls, `onMiss` is raised in
//   place of `onDetach`, `count` stays and the load can be caught again. 0 puts it onto its place
//   from anywhere.
//
// The colliders of a load are those on the load's own object.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class Collider;
class Rigidbody;

class AttachOnCollision_QR2 : public Component {
public:
    static constexpr float kAttachSeconds = 0.25f;
    static constexpr float kStageSeconds = 0.25f;
    static constexpr float kTagRestoreSeconds = 0.25f;

    bool use_rot = false;
    bool use_child = false;
    glm::vec3 rot{0};
    Ref<Node> child;
    static bool Picked;
    std::string tagToAttach;
    std::string newtag;
    bool oldtag = true;
    bool add_rigidbody = true;
    bool addnew_rigidboy = false;
    bool disbale_colliders = false;
    bool change_layer = true;
    bool remain_trigger = false;
    Ref<Collider> pick_collider;
    Ref<Collider> drop_collider;
    Ref<SceneObject> picked;
    Ref<SceneObject> lastobject;
    Event onAttach;
    Event onDetach;
    Event onMiss;
    float snapDistance = 0;
    float snapAngle = 0;
    float mass = 100;
    std::string layer;
    std::vector<Ref<Node>> pickables;
    std::vector<Ref<Node>> positions;
    bool use_position_pointing = false;
    int count = 0;
    // Level data without behaviour.
    Asset attachSound;
    std::string droptag;
    bool newparent = false;
    glm::vec3 specialTransform{0};

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    // Onto positions[count], then reveals the next load; a miss leaves both as they are.
    void Detach();
    // True when the load went onto `position`, false when it missed or nothing was held.
    bool Detach(Node& position);
    // The by-name form (event bindings, scenario calls): a target object's node.
    void DetachOnto(SceneObject* position);
    void Move(Node& trans, Node& pos);
    void EnableBoxCollider();

    bool holding() const { return holding_; }
    SceneObject* held() const { return holding_ ? picked.get() : nullptr; }
    // The place the next Detach() sets the load on; null when there is none.
    Node* currentPlace() const;
    // Whether a load at this pose would go onto `place` (the tolerance of snapDistance and snapAngle).
    bool WithinSnap(const Node& load, const Node& place) const;
    static void Register(TypeBuilder<AttachOnCollision_QR2>& t);

private:
    void Attach(SceneObject& load);
    void RevealPlace(SceneObject& place);
    void GiveBody(SceneObject& load, Rigidbody*& body);
    void Release(SceneObject& load);
    // The load's body that is still in use (not the one this instance already let go of).
    Rigidbody* LiveBody(SceneObject& load) const;

    bool holding_ = false;
    Ref<Rigidbody> removedBody_;  // destroyed on attach; gone at the frame's end
};

}  // namespace gw
