/*
 * Chooses an animation state on demand: nothing advances per frame, and currentState and
 * currentClip work the answer out afresh through Current at each call. Two things feed that
 * choice, the parameter values and the state name held in `forced_`. Play sets that name and
 * SetBool clears it when a value really changes.
 */
#include "platform/animation/animator.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"

namespace gw {

void AnimatorParameter::Register(TypeBuilder<AnimatorParameter>& t) {
    t.Field("name", &AnimatorParameter::name);
    t.Field("value", &AnimatorParameter::value);
}

void AnimatorCondition::Register(TypeBuilder<AnimatorCondition>& t) {
    t.Field("parameter", &AnimatorCondition::parameter);
    t.Field("value", &AnimatorCondition::value);
}

void AnimatorState::Register(TypeBuilder<AnimatorState>& t) {
    t.Field("name", &AnimatorState::name);
    t.Field("clip", &AnimatorState::clip);
    t.Field("when", &AnimatorState::when);
}

void Animator::Register(TypeBuilder<Animator>& t) {
    t.Field("parameters", &Animator::parameters);
    t.Field("states", &Animator::states);
    t.Op("Play", &Animator::Play);
    t.Op("SetTrue", &Animator::SetTrue);
    t.Op("SetFalse", &Animator::SetFalse);
}
GW_REGISTER_COMPONENT(Animator)

AnimatorParameter* Animator::Find(const std::string& name) {
    auto it = std::find_if(parameters.begin(), parameters.end(), [&](const auto& p) { return p.name == name; });
    // Points into the `parameters` vector, so it must not be kept across a change to that list.
    return it == parameters.end() ? nullptr : &*it;
}

const AnimatorParameter* Animator::Find(const std::string& name) const {
    // Casting const away is sound here because the other overload only searches.
    return const_cast<Animator*>(this)->Find(name);
}

void Animator::Complain(const std::string& what, const std::string& name) {
    // insert reports false for a key already present, which ends repeats. The kind is part of the
    // key, so a name missing both as a parameter and as a state is logged once for each.
    if (!complained_.insert(what + "/" + name).second) return;
    engine().log().Write("Animator on " + object().path() + " has no " + what + " '" + name + "'");
}

void Animator::SetBool(const std::string& name, bool value) {
    AnimatorParameter* p = Find(name);
    if (!p) {
        Complain("parameter", name);
        return;
    }
    // Leaving early matters for callers that set the same value repeatedly, as they would
    // otherwise cancel a state chosen by Play.
    if (p->value == value) return;
    p->value = value;
    forced_.clear();
}

bool Animator::GetBool(const std::string& name) const {
    const AnimatorParameter* p = Find(name);
    return p && p->value;
}

bool Animator::HasParameter(const std::string& name) const { return Find(name) != nullptr; }

void Animator::Play(const std::string& stateName) {
    if (std::none_of(states.begin(), states.end(), [&](const auto& s) { return s.name == stateName; })) {
        Complain("state", stateName);
        return;
    }
    forced_ = stateName;
}

const AnimatorState* Animator::Current() const {
    if (states.empty()) return nullptr;
    // If the forced name is no longer among the states, the choice falls through to the
    // conditions.
    if (!forced_.empty())
        for (const AnimatorState& s : states)
            if (s.name == forced_) return &s;
    for (const AnimatorState& s : states) {
        // all_of is true for an empty list, so a state without conditions is taken as soon as the
        // search reaches it. GetBool gives false for an unknown parameter, so a condition
        // expecting false holds for one.
        bool holds = std::all_of(s.when.begin(), s.when.end(),
                                 [this](const AnimatorCondition& c) { return GetBool(c.parameter) == c.value; });
        if (holds) return &s;
    }
    return &states.front();
}

std::string Animator::currentState() const {
    const AnimatorState* s = Current();
    return s ? s->name : std::string();
}

std::string Animator::currentClip() const {
    const AnimatorState* s = Current();
    return s ? s->clip : std::string();
}

}  // namespace gw
