/*
 * Raises boolean animator parameters by gesture name. Start books a delayed call to LateStart,
 * which maps the `animationstate` field to a name through ParameterOf, while SetState takes a name
 * directly. The gesture table serves both paths, and its order must match the enum.
 */
#include "presentation/generic_animator_controller.h"

#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/services/app_services.h"

namespace gw {

namespace {
// In the order SetState clears them.
constexpr const char* kGestures[] = {"Inspecting", "one_hand_wave", "two_hand_wave", "Clapping", "ButtonPush", "Victory"};
}  // namespace

void GenericAnimatorController::Register(TypeBuilder<GenericAnimatorController>& t) {
    t.Field("animator", &GenericAnimatorController::animator);
    t.Field("delay", &GenericAnimatorController::delay);
    t.Field("animationstate", &GenericAnimatorController::animationstate);
    t.Op("LateStart", &GenericAnimatorController::LateStart);
    t.Op("SetState", &GenericAnimatorController::SetState);
}
GW_REGISTER_COMPONENT(GenericAnimatorController)

const char* GenericAnimatorController::ParameterOf(AnimationState state) {
    // Idle is 0, so gestures shift down by one: Clapping is 4 and reads kGestures[3]. Values
    // outside 1 to 6 give the empty string, which LateStart skips.
    const int i = static_cast<int>(state);
    return i >= 1 && i <= 6 ? kGestures[i - 1] : "";
}

void GenericAnimatorController::Start() {
    // An animator assigned beforehand takes precedence over the object's own.
    if (!animator)
        if (Animator* own = GetComponent<Animator>()) animator = own->refAs<Animator>();
    if (animator) Invoke("LateStart", engine().System<AppServices>().RandomRange(0.0f, delay));
}

void GenericAnimatorController::LateStart() {
    const std::string parameter = ParameterOf(animationstate);
    if (Animator* a = animator.get(); a && !parameter.empty()) a->SetBool(parameter, true);
}

void GenericAnimatorController::SetState(const std::string& state) {
    Animator* a = animator.get();
    if (!a) return;
    for (const char* gesture : kGestures) a->SetBool(gesture, false);
    // The name is not checked against the table, and it is set last so that the clearing cannot
    // undo it.
    a->SetBool(state, true);
}

}  // namespace gw
