#pragma once
// The concrete mixer's control. Inert until the level grants control with CanControl(true). With
// control, the `onbtn` button plays the drum's tween animation and `offbtn` pauses it, and the
// stream (a particle system) emits while the axis named by `mixture_axis` reads above zero; the
// axis is read as an analog value once per physics step into StateBody.
//
// What callers may rely on:
// - before the first frame the stream's emission is switched off and the two click listeners are
//   added (they are removed again when the mixer is destroyed);
// - without control the buttons do nothing and the physics step reads nothing, so the stream keeps
//   whatever state it had: taking control away does not stop a running pour;
// - CanControl logs "True" or "False" before it changes anything; nothing else is logged.
// Missing references skip only the step that needs them.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class Button;
class ParticleSystem;
class TweenAnimation;

class Mixture : public Component {
public:
    Ref<Button> onbtn;
    Ref<Button> offbtn;
    Ref<ParticleSystem> particle;
    Ref<TweenAnimation> animation_body;
    float StateBody = 0;  // analog value of the mixer axis in the last physics step with control
    std::string mixture_axis;
    bool cancontrol = false;

    void CanControl(bool control);
    void On();
    void off();

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    static void Register(TypeBuilder<Mixture>& t);

private:
    Ref<ParticleSystem> emit;  // the stream's emission switch, taken from `particle` at start
    int onListener_ = 0;
    int offListener_ = 0;
};

}  // namespace gw
