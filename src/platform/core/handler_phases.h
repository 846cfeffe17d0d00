#pragma once
// Which of the per-frame handlers (FixedUpdate, Update, LateUpdate) a component type overrides, so
// that the engine calls each phase's handlers from a list of the components that have one instead
// of every component in the scene.
#include <type_traits>

namespace gw {

class Component;

enum HandlerPhase : unsigned {
    kFixedUpdatePhase = 1u << 0,
    kUpdatePhase = 1u << 1,
    kLateUpdatePhase = 1u << 2,
    kAllPhases = kFixedUpdatePhase | kUpdatePhase | kLateUpdatePhase,
};

// A handler counts as overridden unless it is plainly Component's own; one the type hides (made
// private, or ambiguous through two bases) counts as overridden, so it is never skipped wrongly.
template <class T>
constexpr unsigned HandlerPhasesOf() {
    unsigned phases = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; })
        phases |= kFixedUpdatePhase;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
        phases |= kUpdatePhase;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
        phases |= kLateUpdatePhase;
    return phases;
}

}  // namespace gw
