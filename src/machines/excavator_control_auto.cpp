/*
 * Runs the shared rig steps in a fixed order every physics step: marker first, then the axes, then
 * the single-stick drive that uses the fresh readings.
 */
#include "machines/excavator_control_auto.h"

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"

namespace gw {

void ExcavatorControlAuto::FixedUpdate() {
    FollowMarker();
    ReadAxes(engine());
    // Must follow ReadAxes, since the drive takes its inputs from StateBody and StateLBow. The
    // other two readings are stored but move nothing.
    DriveSingleStick(engine().time().deltaTime());
}

// Repeats the rig's field list for this class, as the shared base registers nothing itself. A
// field added to the rig must be registered here and in ExcavatorControl to be available in both.
void ExcavatorControlAuto::Register(TypeBuilder<ExcavatorControlAuto>& t) {
    t.Field("body", &ExcavatorControlAuto::body);
    t.Field("lBow", &ExcavatorControlAuto::lBow);
    t.Field("arm", &ExcavatorControlAuto::arm);
    t.Field("hand", &ExcavatorControlAuto::hand);
    t.Field("minBody", &ExcavatorControlAuto::minBody);
    t.Field("maxBody", &ExcavatorControlAuto::maxBody);
    t.Field("minLBow", &ExcavatorControlAuto::minLBow);
    t.Field("maxLBow", &ExcavatorControlAuto::maxLBow);
    t.Field("minArm", &ExcavatorControlAuto::minArm);
    t.Field("maxArm", &ExcavatorControlAuto::maxArm);
    t.Field("minHand", &ExcavatorControlAuto::minHand);
    t.Field("maxHand", &ExcavatorControlAuto::maxHand);
    t.Field("StateBody", &ExcavatorControlAuto::StateBody);
    t.Field("StateLBow", &ExcavatorControlAuto::StateLBow);
    t.Field("StateArm", &ExcavatorControlAuto::StateArm);
    t.Field("StateHand", &ExcavatorControlAuto::StateHand);
    t.Field("projector", &ExcavatorControlAuto::projector);
    t.Field("pos", &ExcavatorControlAuto::pos);
    t.Field("MovementSpeed", &ExcavatorControlAuto::MovementSpeed);
    t.Field("vec", &ExcavatorControlAuto::vec);
}
GW_REGISTER_COMPONENT(ExcavatorControlAuto)

}  // namespace gw
