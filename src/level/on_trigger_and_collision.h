#pragma once
// A trigger volume that raises a level event when something reaches it. Which trigger callback
// runs the logic (enter, stay or exit) and whether only objects of one tag count are level data;
// the entering object can be hidden, the event can be wrapped in a fade through black on the game
// manager's curtain, and the volume can shut its own collider for a second after firing, so that a
// machine parked inside fires at most once per second.
//
// What callers may rely on:
// - Without `useTag` every collider fires `On_Trigger` once, and a collider tagged `otherTag`
//   fires it a second time when `hide_otherobect` hides it.
// - With `useTag` only colliders tagged `otherTag` fire it, once: after a fade to black (1 s), with
//   the curtain cleared again from 0.25 s later over 1 s; or at once, followed by a 1 s cool-down
//   with the collider off when `disble_collider` is set (each firing restarts the cool-down).
// - A fade asked for where there is no game manager curtain is a level-authoring error: it is
//   logged, and the event fires without the fade so the level stays playable.
#include <string>

#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/event.h"

namespace gw {

template <class T>
class TypeBuilder;

class OnTriggerAndCollision : public Component {
public:
    enum class CaseTrigger { OnTriggerEnter, OnTriggerStay, OnTriggerExit };

    bool useTag = false;
    bool usefade = false;
    bool hide_otherobect = false;
    bool disble_collider = true;
    std::string otherTag = "Player";
    CaseTrigger onTrigger = CaseTrigger::OnTriggerEnter;
    Event On_Trigger;

    static void Register(TypeBuilder<OnTriggerAndCollision>& t);

    void OnTrigger(Collider& other);
    void EnableCollider();

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void FadeThenFire();
    bool complainedNoCurtain_ = false;
};

}  // namespace gw

GW_ENUM_NAMES(gw::OnTriggerAndCollision::CaseTrigger, "OnTriggerEnter", "OnTriggerStay", "OnTriggerExit");
