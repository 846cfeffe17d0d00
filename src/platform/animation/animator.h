#pragma once
// A figure's animation state machine, driven by boolean parameters: level data lists the
// parameters and the states, each state with the conditions under which it is chosen.
//
//   {"type": "Animator",
//    "parameters": [{"name": "Walk", "value": false}, {"name": "Wave", "value": false}],
//    "states": [{"name": "Idle", "clip": "idle"},
//               {"name": "Walking", "clip": "walk", "when": [{"parameter": "Walk", "value": true}]}]}
//
// What callers may rely on:
// - The current state is the first state whose conditions all hold, or the first state when none
//   does (so a state without conditions placed first is the default, one placed last a fallback).
// - Play(state) jumps to that state; it stays there until a parameter changes its value, then the
//   conditions decide again.
// - Naming a parameter or state that the animator lacks changes nothing and logs one line per
//   animator and name.
#include <set>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

struct AnimatorParameter {
    std::string name;
    bool value = false;
    static void Register(TypeBuilder<AnimatorParameter>& t);
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true;
    static void Register(TypeBuilder<AnimatorCondition>& t);
};

struct AnimatorState {
    std::string name;
    std::string clip;  // what the figure shows in this state
    std::vector<AnimatorCondition> when;
    static void Register(TypeBuilder<AnimatorState>& t);
};

class Animator : public Component {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;

    static void Register(TypeBuilder<Animator>& t);

    void SetBool(const std::string& name, bool value);
    // False for a parameter the animator lacks.
    bool GetBool(const std::string& name) const;
    bool HasParameter(const std::string& name) const;
    // The current state's name; empty when there are no states.
    std::string currentState() const;
    // The current state's clip; empty when there are no states.
    std::string currentClip() const;
    void Play(const std::string& stateName);

    // The one-argument forms that event bindings can call.
    void SetTrue(const std::string& name) { SetBool(name, true); }
    void SetFalse(const std::string& name) { SetBool(name, false); }

private:
    const AnimatorState* Current() const;
    AnimatorParameter* Find(const std::string& name);
    const AnimatorParameter* Find(const std::string& name) const;
    void Complain(const std::string& what, const std::string& name);

    std::string forced_;  // the state asked for by Play, until a parameter changes
    std::set<std::string> complained_;
};

}  // namespace gw
