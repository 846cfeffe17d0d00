#pragma once
// What the cranes share beyond the joint drive: telescope sections and scaled rods stepped like
// joints (a raw local position or scale component tested strictly against the limit toward which
// the step goes, then the whole vector stepped, so a section stops up to one step past its limit),
// and the hoist rope's target handed to the rope.
#include <glm/glm.hpp>

namespace gw {

class Node;
class Rope;

namespace CraneDrive {

// value > 0 adds step × |value| while v[component] < max; value < 0 subtracts it while
// v[component] > min; 0 does nothing. Returns whether v changed.
bool LinearStep(glm::vec3& v, int component, float min, float max, glm::vec3 step, float value);
bool StepLocalPosition(Node& node, int component, float min, float max, glm::vec3 step, float value);
bool StepLocalScale(Node& node, int component, float min, float max, glm::vec3 step, float value);

// Moves the rope's target by a length from its current extension, whatever mode the rope is in.
void ExtendLinear(Rope& rope, float amount);

// The hoist of the vehicle cranes, one physics step: a positive rope state pays out at
// extendSpeed, a negative one hauls in at extendSpeed - shortenSpeed; then the target is clamped to
// [0, the rope's length] and the rope extended by what is left to go.
void Hoist(Rope& rope, float state, float dt, float extendSpeed, float shortenSpeed, float& target);

}  // namespace CraneDrive
}  // namespace gw
