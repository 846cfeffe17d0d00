/*
 * Turns one of three trigger callbacks into the On_Trigger event. The callbacks filter by the
 * onTrigger setting and pass to OnTrigger, which uses the tag and the flags to choose between
 * hiding the other object, fading, and firing at once. The fade borrows the GameManager's curtain
 * image, while the direct path can switch off this volume's collider and leave EnableCollider to
 * switch it back on.
 */
#include "level/on_trigger_and_collision.h"

#include "flow/game_manager.h"
#include "platform/physics/collider.h"
#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/ui/image.h"
#include "platform/animation/ui_tweens.h"

namespace gw {

namespace {
constexpr float kFadeSeconds = 1.0f;
constexpr float kBlackHoldSeconds = 0.25f;
constexpr float kColliderCooldownSeconds = 1.0f;
}  // namespace

void OnTriggerAndCollision::Register(TypeBuilder<OnTriggerAndCollision>& t) {
    t.Field("useTag", &OnTriggerAndCollision::useTag);
    t.Field("usefade", &OnTriggerAndCollision::usefade);
    t.Field("hide_otherobect", &OnTriggerAndCollision::hide_otherobect);
    t.Field("disble_collider", &OnTriggerAndCollision::disble_collider);
    t.Field("otherTag", &OnTriggerAndCollision::otherTag);
    t.Field("onTrigger", &OnTriggerAndCollision::onTrigger);
    t.Field("On_Trigger", &OnTriggerAndCollision::On_Trigger);
    t.Op("EnableCollider", &OnTriggerAndCollision::EnableCollider);
}
GW_REGISTER_COMPONENT(OnTriggerAndCollision)

void OnTriggerAndCollision::OnTriggerEnter(Collider& other) {
    if (onTrigger == CaseTrigger::OnTriggerEnter) OnTrigger(other);
}

void OnTriggerAndCollision::OnTriggerStay(Collider& other) {
    if (onTrigger == CaseTrigger::OnTriggerStay) OnTrigger(other);
}

void OnTriggerAndCollision::OnTriggerExit(Collider& other) {
    if (onTrigger == CaseTrigger::OnTriggerExit) OnTrigger(other);
}

void OnTriggerAndCollision::OnTrigger(Collider& other) {
    SceneObject& entering = other.object();
    const bool tagged = entering.tag == otherTag;
    // Tested first, so a tagged object that gets hidden skips both the fade and the cool-down.
    if (hide_otherobect && tagged) {
        entering.SetActive(false);
        On_Trigger.Invoke();
    } else if (useTag && tagged) {
        if (usefade) {
            FadeThenFire();
        } else {
            On_Trigger.Invoke();
            if (disble_collider)
                if (Collider* own = GetComponent<Collider>()) {
                    own->SetEnabled(false);
                    // Drops a pending re-enable, so the second counts from the latest firing:
                    // fired at 0 s and again at 0.4 s, the collider returns at 1.4 s, not 1 s.
                    CancelInvoke("EnableCollider");
                    Invoke("EnableCollider", kColliderCooldownSeconds);
                }
        }
    }
    if (!useTag) On_Trigger.Invoke();
}

void OnTriggerAndCollision::FadeThenFire() {
    GameManager* gm = GameManager::instance.get();
    Image* curtain = gm ? gm->blackscreen.get() : nullptr;
    if (!curtain) {
        // The flag limits the message to one per component, as a stay trigger can come here again
        // and again; the event still fires each time.
        if (!complainedNoCurtain_)
            engine().log().Write("OnTriggerAndCollision on " + object().path() +
                                 ": usefade needs a GameManager with a blackscreen; firing without the fade");
        complainedNoCurtain_ = true;
        On_Trigger.Invoke();
        return;
    }
    // The curtain outlives neither the scene nor this volume reliably, so both are held weakly.
    Ref<OnTriggerAndCollision> self = refAs<OnTriggerAndCollision>();
    Ref<Image> curtainRef = gm->blackscreen;
    // The event fires at full black, 1 s in; the curtain starts to clear at 1.25 s and is gone at
    // 2.25 s. The two refs are tested separately, so the curtain clears even if this volume has
    // been destroyed.
    tweens::Alpha(*curtain, 1, kFadeSeconds).OnComplete([self, curtainRef] {
        if (OnTriggerAndCollision* me = self.get()) me->On_Trigger.Invoke();
        if (Image* c = curtainRef.get()) tweens::Alpha(*c, 0, kFadeSeconds).SetDelay(kBlackHoldSeconds);
    });
}

void OnTriggerAndCollision::EnableCollider() {
    if (Collider* own = GetComponent<Collider>()) own->SetEnabled(true);
}

}  // namespace gw
