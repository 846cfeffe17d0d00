/*
 * Tilts a mast and tilts and turns a drill head by driving stored angle copies instead of reading
 * the nodes back. Start fills the copies, and FixedUpdate reads two named axes and passes the
 * copies to JointDrive along with the nodes. The tilt chain runs before the turn, and both work on
 * the same drill-head copy.
 */
#include "machines/driller.h"

#include <vector>

#include "machines/joint_drive.h"
#include "platform/core/node.h"
#include "platform/core/type_builder.h"

namespace gw {

void Driller::Register(TypeBuilder<Driller>& t) {
    t.Field("arm", &Driller::arm);
    t.Field("drill", &Driller::drill);
    t.Field("arm_min_limit", &Driller::arm_min_limit);
    t.Field("arm_max_limit", &Driller::arm_max_limit);
    t.Field("drill_min_limit", &Driller::drill_min_limit);
    t.Field("drill_max_limit", &Driller::drill_max_limit);
    t.Field("movement_speed", &Driller::movement_speed);
    t.Field("drill_hor", &Driller::drill_hor);
    t.Field("arm_ver", &Driller::arm_ver);
    t.Field("drill_ver", &Driller::drill_ver);
    t.Field("drill_input_hor", &Driller::drill_input_hor);
    t.Field("arm_input", &Driller::arm_input);
    t.Field("canControll", &Driller::canControll);
    t.Field("arm_rot", &Driller::arm_rot);
    t.Field("drill_rot", &Driller::drill_rot);
    t.Field("arm_angle", &Driller::arm_angle);
    t.Field("drill_angle", &Driller::drill_angle);
}
GW_REGISTER_COMPONENT(Driller)

void Driller::Start() {
    // Without this copy the first driven step would start from zero angles instead of the joint's
    // pose in the level.
    if (Node* a = arm.get()) arm_rot = a->localEulerAngles();
    if (Node* d = drill.get()) drill_rot = d->localEulerAngles();
}

void Driller::FixedUpdate() {
    // While control is off the axes are not read either, so both input fields keep their last
    // readings.
    if (!canControll) return;
    arm_input = JointDrive::DigitalAxis(engine(), arm_ver);
    drill_input_hor = JointDrive::DigitalAxis(engine(), drill_hor);

    constexpr int kX = 0, kY = 1;
    Node* a = arm.get();
    Node* d = drill.get();
    // Pushing the mast axis up tilts the mast down towards its minimum, then the drill head.
    if (a && (arm_input == 1 || arm_input == -1)) {
        // The links point at this object's fields, so the new angles outlive the local vector and
        // are the start of the next step.
        std::vector<JointDrive::HeldLink> chain{
            {&arm_rot, a, kX, arm_min_limit, arm_max_limit, movement_speed, &arm_angle},
            {&drill_rot, d, kX, drill_min_limit, drill_max_limit, movement_speed, &drill_angle}};
        // The sign is turned round here: an axis reading of 1 enters the chain as -1, the
        // direction of the minimum.
        JointDrive::HeldChain(chain, -arm_input);
    }
    // Independent of the mast: the head can still turn when the mast is missing or its axis is
    // released.
    if (d && (drill_input_hor == 1 || drill_input_hor == -1))
        JointDrive::HeldAngleDrive(drill_rot, kY, drill_min_limit, drill_max_limit, movement_speed, drill_input_hor, *d,
                                   drill_angle);
}

}  // namespace gw
