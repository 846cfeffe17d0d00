/*
 * Steps a bulldozer's arm and blade about their local x from two digital axes. Each physics step
 * stores both readings first and then drives the joints independently, so one missing node does
 * not stop the other.
 */
#include "machines/bulldozer_controls.h"

#include "machines/joint_drive.h"
#include "platform/core/type_builder.h"

namespace gw {

void BullDozerControls::Register(TypeBuilder<BullDozerControls>& t) {
    t.Field("arm", &BullDozerControls::arm);
    t.Field("hand", &BullDozerControls::hand);
    t.Field("minArm", &BullDozerControls::minArm);
    t.Field("maxArm", &BullDozerControls::maxArm);
    t.Field("minHand", &BullDozerControls::minHand);
    t.Field("maxHand", &BullDozerControls::maxHand);
    t.Field("StateArm", &BullDozerControls::StateArm);
    t.Field("StateHand", &BullDozerControls::StateHand);
    t.Field("angle", &BullDozerControls::angle);
    // One step vector serves both joints, so changing it alters the arm's and the blade's speed
    // together.
    t.Field("value", &BullDozerControls::value);
}
GW_REGISTER_COMPONENT(BullDozerControls)

void BullDozerControls::FixedUpdate() {
    // The axis names are fixed in code, unlike the cranes' string fields, so level data cannot
    // rebind them.
    StateArm = JointDrive::DigitalAxis(engine(), "BulldozerArm");
    StateHand = JointDrive::DigitalAxis(engine(), "BulldozerHand");

    constexpr int kX = 0;
    // The arm axis is wired the other way round from the blade's: pushing it up lowers the arm.
    if (Node* a = arm.get(); a && (StateArm == 1 || StateArm == -1))
        JointDrive::StepDrive(*a, kX, minArm, maxArm, value, -StateArm, angle);
    // The blade takes the axis sign as it is: +1 is passed on as +1, where the arm gets -1. At 0
    // the drive is not called and the node keeps its pose.
    if (Node* h = hand.get(); h && (StateHand == 1 || StateHand == -1))
        JointDrive::StepDrive(*h, kX, minHand, maxHand, value, StateHand, angle);
}

}  // namespace gw
