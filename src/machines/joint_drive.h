#pragma once
// The joint rules that every machine shares: reading a control axis digitally or as an analog
// value, the signed angle used for limit tests near 0 and 360 degrees, the step, analog step, rate
// and held-angle drives, and the overflow chain in which one input drives the next joint once the
// first is at its limit. The rules keep no state: the joint's node (or the owner's copy of its
// angles) and the owner's `angle` field are the state.
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace gw {

// Indices of a joint's Euler angles (x, y, z).
namespace euler {
inline constexpr int kX = 0, kY = 1, kZ = 2;
}

class Engine;
class Node;

namespace JointDrive {

// -1, 0 or +1: the axis value truncated toward zero, so only a full deflection counts.
int DigitalAxis(Engine& engine, std::string_view axis);
int Digital(float value);
float AnalogAxis(Engine& engine, std::string_view axis);

// A read-back angle in [0, 360) mapped to (-180, 180]: only values above 180 are mapped.
float SignedAngle(float readBack);

// Moves the joint by +step (direction +1, while the signed angle of `component` < max) or -step
// (direction -1, while it is > min). The test comes before the step; `angle` receives the angle tested.
bool StepDrive(Node& joint, int component, float min, float max, glm::vec3 step, int direction, float& angle);
// As StepDrive, with the step scaled by |value| and the direction its sign (0 does nothing).
bool AnalogStepDrive(Node& joint, int component, float min, float max, glm::vec3 step, float value, float& angle);
// Turns `component` by value × speed × dt from its raw read-back, clamped to [min, max]; runs also at
// value 0, when it only clamps. `vec` receives the angles written.
void RateDrive(Node& joint, int component, float min, float max, float value, float speed, float dt, glm::vec3& vec);
// Steps the owner's copy of the angles and writes the whole copy when it changed.
bool HeldAngleDrive(glm::vec3& copy, int component, float min, float max, float step, int direction, Node& joint,
                    float& angle);

// One link of an overflow chain.
struct ChainLink {
    Node* joint = nullptr;
    int component = 0;
    float min = 0, max = 0;
    glm::vec3 step{0};  // step drives
    float* angle = nullptr;
};
// The input drives the first joint; while a joint refuses the step, the next one is tried in the
// same physics step. Returns the index of the joint that moved, or -1.
int StepChain(std::vector<ChainLink>& links, int direction);

struct HeldLink {
    glm::vec3* copy = nullptr;
    Node* joint = nullptr;
    int component = 0;
    float min = 0, max = 0;
    float step = 0;
    float* angle = nullptr;
};
int HeldChain(std::vector<HeldLink>& links, int direction);

struct RateLink {
    Node* joint = nullptr;
    int component = 0;
    float min = 0, max = 0;
    float speed = 0;
    glm::vec3* vec = nullptr;
};
// The first joint is always rate-driven; for value > 0 the next one is driven when the joint just
// driven reads back >= its max, for value < 0 when its read-back floored to a whole degree is <= min.
void RateChain(std::vector<RateLink>& links, float value, float dt);

}  // namespace JointDrive
}  // namespace gw
