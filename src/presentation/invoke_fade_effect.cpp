/*
 * Chains two alpha tweens on a shared curtain image and fires an event between them. The first
 * tween's completion starts the second, and the second's start, after its delay, fires `OnInvoke`.
 * A separate path through DoThis and Done uses a plain timer and leaves the curtain alone.
 */
#include "presentation/invoke_fade_effect.h"

#include "flow/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/ui/image.h"
#include "platform/animation/ui_tweens.h"

namespace gw {

namespace {
constexpr float kFadeSeconds = 1.0f;
constexpr float kBlackSeconds = 1.0f;
}  // namespace

void InvokeFadeEffect::Register(TypeBuilder<InvokeFadeEffect>& t) {
    t.Field("wait", &InvokeFadeEffect::wait);
    t.Field("OnInvoke", &InvokeFadeEffect::OnInvoke);
    t.Op("_Invoke", &InvokeFadeEffect::_Invoke);
    t.Op("DoThis", &InvokeFadeEffect::DoThis);
    t.Op("Done", &InvokeFadeEffect::Done);
}
GW_REGISTER_COMPONENT(InvokeFadeEffect)

void InvokeFadeEffect::_Invoke() {
    GameManager* gm = GameManager::instance.get();
    Image* curtain = gm ? gm->blackscreen.get() : nullptr;
    if (!curtain) {
        engine().log().Write("InvokeFadeEffect on " + object().path() +
                             ": no GameManager with a blackscreen; firing without the fade");
        OnInvoke.Invoke();
        return;
    }
    // The callbacks run seconds later, so they hold references and check them again instead of
    // keeping raw pointers to objects that may be gone by then.
    Ref<InvokeFadeEffect> self = refAs<InvokeFadeEffect>();
    Ref<Image> curtainRef = gm->blackscreen;
    tweens::Alpha(*curtain, 1, kFadeSeconds).OnComplete([self, curtainRef] {
        Image* c = curtainRef.get();
        // Without the curtain the chain ends here, and `OnInvoke` does not fire.
        if (!c) return;
        // The swap happens as the fade-out begins, after the screen has been black for a while.
        tweens::Alpha(*c, 0, kFadeSeconds).SetDelay(kBlackSeconds).OnStart([self] {
            if (InvokeFadeEffect* me = self.get()) me->OnInvoke.Invoke();
        });
    });
}

void InvokeFadeEffect::DoThis() { Invoke("Done", wait); }

void InvokeFadeEffect::Done() {
    OnInvoke.Invoke();
    engine().log().Write("Done");
}

}  // namespace gw
