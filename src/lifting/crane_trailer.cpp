/*
 * Runs a crane once per physics step: three control axes are read into the state fields, which
 * then turn the body, run the telescope sections and drive the hoist. A body, section or rope that
 * is not set skips only its own part.
 */
#include "lifting/crane_trailer.h"

#include <utility>

#include "lifting/crane_drives.h"
#include "machines/joint_drive.h"
#include "platform/audio/source.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/physics/rope.h"
#include "platform/core/type_builder.h"
#include "platform/player/vehicle_controller.h"

namespace gw {

namespace {
using euler::kY;
using euler::kZ;
}  // namespace

void CraneTrailer::Start() {
    if (auto* c = GetComponent<VehicleController>()) car_ = c->refAs<VehicleController>();
}

void CraneTrailer::FixedUpdate() {
    Engine& e = engine();
    gw::Rope* hoist = Rope.get();
    // `Rope` is the rope itself and `rope` the node moved onto `ropefollow`; without the former,
    // the node stays put too.
    if (hoist)
        if (Node* top = rope.get())
            if (Node* follow = ropefollow.get()) top->SetPosition(follow->position());

    StateBody = JointDrive::AnalogAxis(e, bodycontroll);
    StateRope = static_cast<float>(JointDrive::DigitalAxis(e, ropecontroll));
    StateArm = JointDrive::AnalogAxis(e, ArmEx);

    if (Node* b = body.get()) JointDrive::AnalogStepDrive(*b, kY, minBody, maxBody, speedY, StateBody, angle);

    // The extend axis is negative while the sections run out toward larger z, hence -StateArm.
    if (StateArm != 0) {
        Node* order[3] = {arm1.get(), arm2.get(), arm3.get()};
        // The loop ends at the first section that moved, so one section runs per step. A negative
        // StateArm fills arm1, then arm2, then arm3; a positive one starts from arm3, so the
        // sections come in in the reverse order.
        if (StateArm > 0) std::swap(order[0], order[2]);
        for (Node* section : order)
            if (section && CraneDrive::StepLocalPosition(*section, kZ, minArmEx, maxArmEx, armspeed, -StateArm)) break;
    }

    // The target is passed by reference and carries over between steps. With RopeExtensionSpeed 1
    // and RopeShortenSpeed 3, a state of -1 changes it by -2 per second, so hauling in needs the
    // larger shorten speed.
    if (hoist)
        CraneDrive::Hoist(*hoist, StateRope, e.time().deltaTime(), RopeExtensionSpeed, RopeShortenSpeed,
                          m_fRopeExtension);
}

void CraneTrailer::Register(TypeBuilder<CraneTrailer>& t) {
    using C = CraneTrailer;
    t.Field("body", &C::body);
    t.Field("arm1", &C::arm1);
    t.Field("arm2", &C::arm2);
    t.Field("arm3", &C::arm3);
    t.Field("minBody", &C::minBody);
    t.Field("maxBody", &C::maxBody);
    t.Field("maxArmEx", &C::maxArmEx);
    t.Field("minArmEx", &C::minArmEx);
    t.Field("StateBody", &C::StateBody);
    t.Field("StateRope", &C::StateRope);
    t.Field("StateArm", &C::StateArm);
    t.Field("bodycontroll", &C::bodycontroll);
    t.Field("ropecontroll", &C::ropecontroll);
    t.Field("ArmEx", &C::ArmEx);
    t.Field("Rope", &C::Rope);
    t.Field("RopeExtensionSpeed", &C::RopeExtensionSpeed);
    t.Field("RopeShortenSpeed", &C::RopeShortenSpeed);
    t.Field("speedY", &C::speedY);
    t.Field("armspeed", &C::armspeed);
    t.Field("angle", &C::angle);
    t.Field("m_fRopeExtension", &C::m_fRopeExtension);
    t.Field("ropefollow", &C::ropefollow);
    t.Field("rope", &C::rope);
    t.Field("speedX", &C::speedX);
    t.Field("bodyClip", &C::bodyClip);
    t.Field("audBody", &C::audBody);
}
GW_REGISTER_COMPONENT(CraneTrailer)

}  // namespace gw
