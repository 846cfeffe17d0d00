#pragma once
// Starts one gesture of a standing worker figure after a random delay, so that a crowd of workers
// does not move in step, and switches gestures on request.
//
// What callers may rely on:
// - Before the first frame, with an animator (set, or found on the own object), the gesture's
//   animator parameter is set to true at a moment drawn uniformly from [0, `delay`] seconds;
//   `idle` sets nothing. Without an animator nothing is scheduled.
// - SetState(name) sets the six gesture parameters false, then the named one true.
#include <string>

#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class Animator;

class GenericAnimatorController : public Component {
public:
    enum class AnimationState { idle, Inspecting, one_hand_wave, two_hand_wave, Clapping, ButtonPush, Victory };

    Ref<Animator> animator;
    float delay = 2;
    AnimationState animationstate = AnimationState::idle;

    static void Register(TypeBuilder<GenericAnimatorController>& t);

    // The animator parameter a state sets; empty for idle.
    static const char* ParameterOf(AnimationState state);

    void Start() override;
    void LateStart();
    void SetState(const std::string& state);
};

}  // namespace gw

GW_ENUM_NAMES(gw::GenericAnimatorController::AnimationState, "idle", "Inspecting", "one_hand_wave", "two_hand_wave",
              "Clapping", "ButtonPush", "Victory");
