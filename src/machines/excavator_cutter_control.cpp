/*
 * Steps an upper structure, a boom and an arm from three digital axes whose names are fields.
 * FixedUpdate takes all the readings first and then sends each joint through the local Drive
 * helper, which filters the input and the missing joints before JointDrive tests the limits. The
 * joints are independent: one at its limit passes nothing on to the next.
 */
#include "machines/excavator_cutter_control.h"

#include "machines/joint_drive.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/type_builder.h"

namespace gw {

namespace {
using euler::kY;
using euler::kZ;

void Drive(const Ref<Node>& joint, int component, float min, float max, glm::vec3 step, int state, float& angle) {
    // A released axis ends here, before any limit test, so both the joint and `angle` keep their
    // last values.
    if (state != -1 && state != 1) return;
    if (Node* n = joint.get()) JointDrive::StepDrive(*n, component, min, max, step, state, angle);
}
}  // namespace

void ExcavatorCutterControl::FixedUpdate() {
    Engine& e = engine();
    // The names are looked up every step, so a changed name takes effect at the next one.
    StateBody = JointDrive::DigitalAxis(e, bodyRot);
    StateLBow = JointDrive::DigitalAxis(e, arm1);
    StateArm = JointDrive::DigitalAxis(e, arm2);

    // All three calls share `angle`. With all three joints present and driven, it ends the step
    // holding the arm's value, as the arm comes last.
    Drive(body, kY, minBody, maxBody, bodyvalue, StateBody, angle);
    Drive(lBow, kZ, minLBow, maxLBow, value, StateLBow, angle);
    Drive(arm, kZ, minArm, maxArm, value, StateArm, angle);
}

void ExcavatorCutterControl::Register(TypeBuilder<ExcavatorCutterControl>& t) {
    t.Field("body", &ExcavatorCutterControl::body);
    t.Field("lBow", &ExcavatorCutterControl::lBow);
    t.Field("arm", &ExcavatorCutterControl::arm);
    t.Field("minBody", &ExcavatorCutterControl::minBody);
    t.Field("maxBody", &ExcavatorCutterControl::maxBody);
    t.Field("minLBow", &ExcavatorCutterControl::minLBow);
    t.Field("maxLBow", &ExcavatorCutterControl::maxLBow);
    t.Field("minArm", &ExcavatorCutterControl::minArm);
    t.Field("maxArm", &ExcavatorCutterControl::maxArm);
    t.Field("StateBody", &ExcavatorCutterControl::StateBody);
    t.Field("StateLBow", &ExcavatorCutterControl::StateLBow);
    t.Field("StateArm", &ExcavatorCutterControl::StateArm);
    t.Field("bodyRot", &ExcavatorCutterControl::bodyRot);
    t.Field("arm1", &ExcavatorCutterControl::arm1);
    t.Field("arm2", &ExcavatorCutterControl::arm2);
    t.Field("angle", &ExcavatorCutterControl::angle);
    t.Field("value", &ExcavatorCutterControl::value);
    t.Field("bodyvalue", &ExcavatorCutterControl::bodyvalue);
}
GW_REGISTER_COMPONENT(ExcavatorCutterControl)

}  // namespace gw
