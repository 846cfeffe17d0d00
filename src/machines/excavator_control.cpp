/*
 * Drives an excavator's joints at a rate from analog axes, with limits applied by JointDrive, and
 * converts the control scheme to and from JSON. Each physics step moves the marker, refreshes the
 * State fields and then runs the one scheme that ControlType selects. The scheme methods add just
 * the step time and leave the work to the shared rig methods, which read the State fields, so the
 * axes must be read first. `vec` is the working vector handed to each drive.
 */
#include "machines/excavator_control.h"

#include <vector>

#include "machines/joint_drive.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/type_builder.h"

namespace gw {

namespace {
using euler::kY;
using euler::kZ;
}  // namespace

void ExcavatorRig::FollowMarker() {
    Node* p = projector.get();
    Node* target = pos.get();
    if (p && target) p->SetPosition(target->position());
}

// Overwrites all four State fields, so values set from elsewhere last only until the next call.
void ExcavatorRig::ReadAxes(Engine& engine) {
    StateBody = JointDrive::AnalogAxis(engine, "ExcvatorBody");
    StateLBow = JointDrive::AnalogAxis(engine, "ExcvatorArm");
    StateArm = JointDrive::AnalogAxis(engine, "ExcvatorForeArm");
    StateHand = JointDrive::AnalogAxis(engine, "ExcvatorHand");
}

// There is no test for a zero input: the drives must also run with released axes, because they are
// what holds the joints inside their limits.
void ExcavatorRig::DriveBodyAndBoom(float dt) {
    if (Node* b = body.get()) JointDrive::RateDrive(*b, kY, minBody, maxBody, StateBody, MovementSpeed, dt, vec);
    if (Node* l = lBow.get()) JointDrive::RateDrive(*l, kZ, minLBow, maxLBow, StateLBow, MovementSpeed, dt, vec);
}

// One input works three joints in turn. With the boom at its limit in the input's direction the
// arm takes over, and with the arm at its limit too, the bucket does. StateArm and StateHand are
// not used here.
void ExcavatorRig::DriveSingleStick(float dt) {
    if (Node* b = body.get()) JointDrive::RateDrive(*b, kY, minBody, maxBody, StateBody, MovementSpeed, dt, vec);
    // The chain always drives the boom (holding it inside its limits) and passes the input on only
    // while the joint just driven sits at its limit in the input's direction.
    std::vector<JointDrive::RateLink> chain{
        {lBow.get(), kZ, minLBow, maxLBow, MovementSpeed, &vec},
        {arm.get(), kZ, minArm, maxArm, MovementSpeed, &vec},
        {hand.get(), kZ, minHand, maxHand, MovementSpeed, &vec},
    };
    JointDrive::RateChain(chain, StateLBow, dt);
}

float ExcavatorControl::StepSeconds() const { return engine().time().deltaTime(); }

void ExcavatorControl::SingleAutoControl() { DriveBodyAndBoom(StepSeconds()); }

void ExcavatorControl::SingleStickControl() { DriveSingleStick(StepSeconds()); }

// Runs the same drives as SingleAutoControl, so arm and bucket stay still in this scheme too.
void ExcavatorControl::DualStickControl() { DriveBodyAndBoom(StepSeconds()); }

void ExcavatorControl::FixedUpdate() {
    FollowMarker();
    ReadAxes(engine());
    switch (ControlType) {
        case Control::SingleAuto: SingleAutoControl(); break;
        case Control::SingleStick: SingleStickControl(); break;
        case Control::DualStick: DualStickControl(); break;
        default: break;  // a number that names no scheme: no joint moves
    }
}

// The rig's fields are registered through this class because ExcavatorRig registers none. The
// strings are the names used in level data, so renaming a member must leave its string alone.
void ExcavatorControl::Register(TypeBuilder<ExcavatorControl>& t) {
    t.Field("body", &ExcavatorControl::body);
    t.Field("lBow", &ExcavatorControl::lBow);
    t.Field("arm", &ExcavatorControl::arm);
    t.Field("hand", &ExcavatorControl::hand);
    t.Field("ControlType", &ExcavatorControl::ControlType);
    t.Field("minBody", &ExcavatorControl::minBody);
    t.Field("maxBody", &ExcavatorControl::maxBody);
    t.Field("minLBow", &ExcavatorControl::minLBow);
    t.Field("maxLBow", &ExcavatorControl::maxLBow);
    t.Field("minArm", &ExcavatorControl::minArm);
    t.Field("maxArm", &ExcavatorControl::maxArm);
    t.Field("minHand", &ExcavatorControl::minHand);
    t.Field("maxHand", &ExcavatorControl::maxHand);
    t.Field("StateBody", &ExcavatorControl::StateBody);
    t.Field("StateLBow", &ExcavatorControl::StateLBow);
    t.Field("StateArm", &ExcavatorControl::StateArm);
    t.Field("StateHand", &ExcavatorControl::StateHand);
    t.Field("projector", &ExcavatorControl::projector);
    t.Field("pos", &ExcavatorControl::pos);
    t.Field("MovementSpeed", &ExcavatorControl::MovementSpeed);
    t.Field("vec", &ExcavatorControl::vec);
    t.Op("SingleAutoControl", &ExcavatorControl::SingleAutoControl);
    t.Op("SingleStickControl", &ExcavatorControl::SingleStickControl);
    t.Op("DualStickControl", &ExcavatorControl::DualStickControl);
}
GW_REGISTER_COMPONENT(ExcavatorControl)

}  // namespace gw

gw::Status gw::FieldCodec<gw::ExcavatorControl::Control>::Read(Control& f, const Json& v, FieldReadContext&) {
    // The number is taken without a range check: 7 is stored as it is and later falls into the
    // default case of FixedUpdate.
    if (v.is_number_integer()) {
        f = static_cast<Control>(v.get<int>());
        return {};
    }
    if (v.is_string()) {
        const auto& names = EnumNames<Control>::names;
        std::string s = v.get<std::string>();
        // The index of the name becomes the value, so the name list must keep the order of the
        // enumerators: "DualStick" is at index 2 and gives Control 2. An unknown name returns an
        // error and leaves `f` unchanged.
        for (size_t i = 0; i < names.size(); ++i)
            if (s == names[i]) {
                f = static_cast<Control>(i);
                return {};
            }
        return Error{"unknown value '" + s + "' of Control"};
    }
    return Error{"expected a value of Control"};
}

// Mirrors Read so that a value survives saving and loading: 1 is written as "SingleStick", while 7
// has no name and is written as the number 7. The lower bound is tested before the cast to size_t,
// which would turn a negative value into a huge index.
gw::Json gw::FieldCodec<gw::ExcavatorControl::Control>::Write(const Control& f, FieldWriteContext&) {
    auto i = static_cast<int>(f);
    const auto& names = EnumNames<Control>::names;
    return i >= 0 && i < static_cast<int>(names.size()) ? Json(names[static_cast<size_t>(i)]) : Json(i);
}
