/*
 * Switches a mixer's tween animation with two buttons and its particle stream with an axis. Start
 * hooks the buttons to On and off, FixedUpdate polls the axis, and OnDestroy unhooks the buttons.
 * The cancontrol flag gates all three actions, so clicks made while it is false are dropped, not
 * kept for later.
 */
#include "lifting/mixture.h"

#include "machines/joint_drive.h"
#include "platform/core/engine.h"
#include "platform/physics/particle_system.h"
#include "platform/animation/tween_animation.h"
#include "platform/core/type_builder.h"
#include "platform/ui/button.h"

namespace gw {

void Mixture::Register(TypeBuilder<Mixture>& t) {
    t.Field("onbtn", &Mixture::onbtn);
    t.Field("offbtn", &Mixture::offbtn);
    t.Field("particle", &Mixture::particle);
    t.Field("animation_body", &Mixture::animation_body);
    t.Field("StateBody", &Mixture::StateBody);
    t.Field("mixture_axis", &Mixture::mixture_axis);
    t.Field("cancontrol", &Mixture::cancontrol);
    t.Op("CanControl", &Mixture::CanControl);
    t.Op("On", &Mixture::On);
    t.Op("off", &Mixture::off);
}
GW_REGISTER_COMPONENT(Mixture)

void Mixture::CanControl(bool control) {
    engine().log().Write(control ? "True" : "False");
    cancontrol = control;
}

void Mixture::On() {
    if (!cancontrol) return;
    if (TweenAnimation* a = animation_body.get()) a->DOPlay();
}

void Mixture::off() {
    if (!cancontrol) return;
    if (TweenAnimation* a = animation_body.get()) a->DOPause();
}

void Mixture::Start() {
    // FixedUpdate works on emit, so assigning particle after this point does not switch streams.
    emit = particle;
    if (ParticleSystem* stream = emit.get()) stream->Stop();
    // The listeners hold a handle, not the mixer, so a click after the mixer is gone does nothing.
    Ref<Mixture> self = refAs<Mixture>();
    if (Button* b = onbtn.get())
        onListener_ = b->onClick.AddListener([self] {
            if (Mixture* m = self.get()) m->On();
        });
    if (Button* b = offbtn.get())
        offListener_ = b->onClick.AddListener([self] {
            if (Mixture* m = self.get()) m->off();
        });
}

// An id of 0 stands for no listener, which covers a button that was unset in Start.
void Mixture::OnDestroy() {
    if (Button* b = onbtn.get(); b && onListener_) b->onClick.RemoveListener(onListener_);
    if (Button* b = offbtn.get(); b && offListener_) b->onClick.RemoveListener(offListener_);
    onListener_ = offListener_ = 0;
}

// Losing control freezes the last state: a stream that was emitting keeps emission on until
// control returns and the axis is read again.
void Mixture::FixedUpdate() {
    if (!cancontrol) return;
    StateBody = JointDrive::AnalogAxis(engine(), mixture_axis);
    if (ParticleSystem* stream = emit.get()) stream->emission = StateBody > 0;
}

}  // namespace gw
