/*
 * Turns control input into joint rotations within limits. The step drives test the signed angle
 * first and then write to the node, and their result tells a chain whether the joint accepted the
 * input. StepChain and HeldChain stop at the first joint that moves, whereas RateChain may drive
 * several joints in one call. Limits are compared with signed angles in the step and held drives
 * but with raw read-backs in the rate drive, so limits cannot be carried from one kind to the
 * other unchecked.
 */
#include "machines/joint_drive.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/input/input.h"

namespace gw::JointDrive {

int Digital(float value) { return static_cast<int>(value); }  // truncation toward zero

int DigitalAxis(Engine& engine, std::string_view axis) { return Digital(engine.System<Input>().GetAxis(axis)); }

float AnalogAxis(Engine& engine, std::string_view axis) { return engine.System<Input>().GetAxis(axis); }

// 350 becomes -10, so a range such as -30 to 45 can be tested across zero; 180 itself stays 180.
float SignedAngle(float readBack) { return readBack > 180.0f ? readBack - 360.0f : readBack; }

bool StepDrive(Node& joint, int component, float min, float max, glm::vec3 step, int direction, float& angle) {
    float s = SignedAngle(joint.localEulerAngles()[component]);
    // Reported even when the step is refused, and always from before the step.
    angle = s;
    if (direction == -1 && s > min) {
        joint.SetLocalEulerAngles(joint.localEulerAngles() - step);
        return true;
    }
    // A joint can end up to one step past its limit: with max 45 and a step of 2, 44 passes the
    // test and becomes 46, and the next call refuses.
    if (direction == 1 && s < max) {
        joint.SetLocalEulerAngles(joint.localEulerAngles() + step);
        return true;
    }
    return false;
}

bool AnalogStepDrive(Node& joint, int component, float min, float max, glm::vec3 step, float value, float& angle) {
    float s = SignedAngle(joint.localEulerAngles()[component]);
    angle = s;
    // The sign of `value` only picks the branch, so the size is taken without it: -0.5 with a step
    // of 2 subtracts 1.
    glm::vec3 scaled = step * std::fabs(value);
    if (value < 0 && s > min) {
        joint.SetLocalEulerAngles(joint.localEulerAngles() - scaled);
        return true;
    }
    if (value > 0 && s < max) {
        joint.SetLocalEulerAngles(joint.localEulerAngles() + scaled);
        return true;
    }
    return false;
}

void RateDrive(Node& joint, int component, float min, float max, float value, float speed, float dt, glm::vec3& vec) {
    vec = joint.localEulerAngles();
    float c = vec[component] + (value * speed) * dt;
    // With max 80, speed 20 and dt 0.02, a full input at 79.8 gives 80.2, which is written as 80.
    // std::clamp requires min <= max.
    vec[component] = std::clamp(c, min, max);
    joint.SetLocalEulerAngles(vec);
}

// The node is never read here, so the owner must keep `copy` between calls. A rotation given to
// the joint elsewhere is overwritten at the next accepted step.
bool HeldAngleDrive(glm::vec3& copy, int component, float min, float max, float step, int direction, Node& joint,
                    float& angle) {
    float s = SignedAngle(copy[component]);
    angle = s;
    bool changed = false;
    if (direction == -1 && s > min) {
        copy[component] -= step;
        changed = true;
    } else if (direction == 1 && s < max) {
        copy[component] += step;
        changed = true;
    }
    if (changed) joint.SetLocalEulerAngles(copy);
    return changed;
}

int StepChain(std::vector<ChainLink>& links, int direction) {
    for (size_t i = 0; i < links.size(); ++i) {
        ChainLink& l = links[i];
        // A missing joint ends the chain instead of being skipped, so later links are not tried.
        if (!l.joint) return -1;
        float scratch = 0;
        // If link 0 stands at its max of 45 and link 1 is below its own, direction 1 moves link 1
        // and returns 1. Direction 0 is refused by every link, yet still refreshes their angles.
        if (StepDrive(*l.joint, l.component, l.min, l.max, l.step, direction, l.angle ? *l.angle : scratch))
            return static_cast<int>(i);
    }
    return -1;
}

int HeldChain(std::vector<HeldLink>& links, int direction) {
    for (size_t i = 0; i < links.size(); ++i) {
        HeldLink& l = links[i];
        if (!l.joint || !l.copy) return -1;
        float scratch = 0;
        if (HeldAngleDrive(*l.copy, l.component, l.min, l.max, l.step, direction, *l.joint, l.angle ? *l.angle : scratch))
            return static_cast<int>(i);
    }
    return -1;
}

void RateChain(std::vector<RateLink>& links, float value, float dt) {
    for (size_t i = 0; i < links.size(); ++i) {
        RateLink& l = links[i];
        if (!l.joint) return;
        glm::vec3 scratch{0};
        RateDrive(*l.joint, l.component, l.min, l.max, value, l.speed, dt, l.vec ? *l.vec : scratch);
        float readBack = l.joint->localEulerAngles()[l.component];
        // The joint is read again after the write, so the next link can start in the same call.
        // With min 10, a read-back of 10.6 floors to 10 and already passes the input on. At value
        // 0 neither test holds, so only the first link is clamped.
        bool next = (value > 0 && readBack >= l.max) || (value < 0 && std::floor(readBack) <= l.min);
        if (!next) return;
    }
}

}  // namespace gw::JointDrive
