/*
 * Steps node vectors and rope targets on behalf of the cranes. LinearStep holds the limit test;
 * the two functions after it wrap it in a read and a write of the node, and write only when the
 * value changed. Hoist keeps its running target in the caller's variable.
 */
#include "lifting/crane_drives.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/physics/rope.h"

namespace gw::CraneDrive {

// With max 1 and the component at 0.995, a step of 0.01 at value 1 gives 1.005, and the next such
// call returns false.
bool LinearStep(glm::vec3& v, int component, float min, float max, glm::vec3 step, float value) {
    const glm::vec3 scaled = step * std::fabs(value);
    if (value > 0 && v[component] < max) {
        v += scaled;
        return true;
    }
    if (value < 0 && v[component] > min) {
        v -= scaled;
        return true;
    }
    return false;
}

bool StepLocalPosition(Node& node, int component, float min, float max, glm::vec3 step, float value) {
    glm::vec3 p = node.localPosition();
    if (!LinearStep(p, component, min, max, step, value)) return false;
    node.SetLocalPosition(p);
    return true;
}

bool StepLocalScale(Node& node, int component, float min, float max, glm::vec3 step, float value) {
    glm::vec3 s = node.localScale();
    if (!LinearStep(s, component, min, max, step, value)) return false;
    node.SetLocalScale(s);
    return true;
}

void ExtendLinear(Rope& rope, float amount) { rope.SetTarget(rope.extension() + amount); }

void Hoist(Rope& rope, float state, float dt, float extendSpeed, float shortenSpeed, float& target) {
    if (state > 0) target += dt * extendSpeed;
    else if (state < 0) target -= dt * (extendSpeed - shortenSpeed);
    target = std::clamp(target, 0.0f, std::max(rope.length, 0.0f));
    ExtendLinear(rope, target - rope.extension());
}

}  // namespace gw::CraneDrive
