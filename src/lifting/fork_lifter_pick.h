#pragma once
// The forks of a forklift (or a pallet jack): a trigger volume that catches every scene object
// tagged `tagToAttach` that enters it and keeps it for the rest of the level. There is no release.
//
// What callers may rely on, per catch (in this order, all in the trigger handler):
// - `picked` names the load; the load is re-parented, keeping its world pose, to `child` when
//   `use_child` is set (falling back to the forks' own node when `child` is not set), else to the
//   forks' own node;
// - its local position is tweened to (0, 0, 0) over 0.25 s and, with `use_rot`, its local rotation
//   to `rot` over 0.25 s the shortest way;
// - its HUD marker, if it has one, is hidden;
// - every collider on the load and below it gets `disbale_colliders` as its trigger flag, and the
//   load's tag becomes `newtag` (so it is not caught again unless `newtag` equals `tagToAttach`).
// The load's rigid body, if any, is left alone: loads meant to ride on forks carry none, so that
// their colliders join the machine's body once they hang below the forks.
#include <string>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;

class ForkLifterPick : public Component {
public:
    bool use_rot = false;
    bool use_child = false;
    glm::vec3 rot{0.0f};
    Ref<Node> child;
    std::string tagToAttach;
    std::string newtag;
    bool disbale_colliders = false;
    Ref<SceneObject> picked;  // working: the load caught last
    // Kept for level data; nothing reads them.
    std::string droptag;
    Ref<SceneObject> lastobject;

    void OnTriggerEnter(Collider& other) override;
    static void Register(TypeBuilder<ForkLifterPick>& t);
};

}  // namespace gw
