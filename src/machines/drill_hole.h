#pragma once
// The place a driller must drill. When the drill bit (a collider tagged `otherTag`) first enters
// it, the rig's controls are taken (`driller`'s canControll off), `onStart` is raised and, for
// `seconds` of scaled time, the rod turns at `spinSpeed` degrees a second about its own axis and
// goes `depth` metres into the rock and back out (half a sine). Then the rod is back where it was,
// the controls are given back and `onDrilled` is raised: the hole counts once the drilling is seen,
// not at the bit's first touch.
//
// Callers may rely on: it drills once; `progress` goes from 0 to 1 over the drilling; a missing
// rod or driller skips only what needs it.
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class Driller;
class Node;

class DrillHole : public Component {
public:
    std::string otherTag = "Bit";
    Ref<Driller> driller;
    Ref<Node> rod;
    float seconds = 2.0f;
    float depth = 0.35f;
    float spinSpeed = 720.0f;
    Event onStart;
    Event onDrilled;
    bool drilling = false;
    bool drilled = false;
    float progress = 0.0f;

    void OnTriggerEnter(Collider& other) override;
    void Update() override;
    static void Register(TypeBuilder<DrillHole>& t);

private:
    void PoseRod(float spunDegrees, float inwards);
    glm::vec3 rodPosition_{0.0f};
    glm::vec3 rodEuler_{0.0f};
    float elapsed_ = 0.0f;
};

}  // namespace gw
