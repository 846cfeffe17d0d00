/*
 * Turns digital axis readings into joint steps for a boom, an arm and a bucket, once per physics
 * step. FixedUpdate first stores the readings in the State fields, then passes them as directions
 * to JointDrive, which tests the limits and reports the tested angle through the shared `angle`. A
 * reading of 0 calls no drive, so a released joint is left where it is.
 */
#include "machines/compact_excavator_control.h"

#include <vector>

#include "machines/joint_drive.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/type_builder.h"

namespace gw {

namespace {
bool IsDirection(int state) { return state == -1 || state == 1; }
}  // namespace

void CompactExcavatorControl::FixedUpdate() {
    Engine& e = engine();
    StateBody = JointDrive::DigitalAxis(e, "ExcvatorBody");
    StateLBow = JointDrive::DigitalAxis(e, "ExcvatorArm");
    StateArm = JointDrive::DigitalAxis(e, "ExcvatorForeArm");
    StateHand = JointDrive::DigitalAxis(e, "ExcvatorHand");

    constexpr int c = kTestedComponent;
    if (IsDirection(StateLBow) && lBow) {
        // The order of the links is the order of overflow: the arm comes second because it takes
        // what the boom refuses. With no boom the whole chain is skipped, so this input does not
        // reach the arm either.
        std::vector<JointDrive::ChainLink> chain{
            {lBow.get(), c, minLBow, maxLBow, value, &angle},
            {arm.get(), c, minArm, maxArm, value, &angle},
        };
        JointDrive::StepChain(chain, StateLBow);
    }
    // Runs after the chain, so the limit test here starts from wherever the chain left the arm.
    if (IsDirection(StateArm))
        if (Node* a = arm.get()) JointDrive::StepDrive(*a, c, minArm, maxArm, value, StateArm, angle);
    // The whole vector is doubled: a `value` of (0.5, 0, 0) steps the bucket by (1, 0, 0).
    if (IsDirection(StateHand))
        if (Node* h = hand.get()) JointDrive::StepDrive(*h, c, minHand, maxHand, 2.0f * value, StateHand, angle);
}

void CompactExcavatorControl::Register(TypeBuilder<CompactExcavatorControl>& t) {
    t.Field("lBow", &CompactExcavatorControl::lBow);
    t.Field("arm", &CompactExcavatorControl::arm);
    t.Field("hand", &CompactExcavatorControl::hand);
    t.Field("minLBow", &CompactExcavatorControl::minLBow);
    t.Field("maxLBow", &CompactExcavatorControl::maxLBow);
    t.Field("minArm", &CompactExcavatorControl::minArm);
    t.Field("maxArm", &CompactExcavatorControl::maxArm);
    t.Field("minHand", &CompactExcavatorControl::minHand);
    t.Field("maxHand", &CompactExcavatorControl::maxHand);
    t.Field("StateBody", &CompactExcavatorControl::StateBody);
    t.Field("StateLBow", &CompactExcavatorControl::StateLBow);
    t.Field("StateArm", &CompactExcavatorControl::StateArm);
    t.Field("StateHand", &CompactExcavatorControl::StateHand);
    t.Field("angle", &CompactExcavatorControl::angle);
    t.Field("value", &CompactExcavatorControl::value);
}
GW_REGISTER_COMPONENT(CompactExcavatorControl)

}  // namespace gw
