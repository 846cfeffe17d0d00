/*
 * Reads four axes each physics step, then drives body, boom, telescope and hoist in that order.
 * The joints move by a set amount per step, so their speed depends on the physics rate, while the
 * hoist is given the delta time. The hoist target persists in m_fRopeExtension from step to step.
 */
#include "lifting/mobile_crane.h"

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
using euler::kX;
using euler::kY;
using euler::kZ;
}  // namespace

// car_ stays empty when the object has no VehicleController, so users of car() must expect null.
void MobileCrane::Start() {
    if (auto* c = GetComponent<VehicleController>()) car_ = c->refAs<VehicleController>();
}

void MobileCrane::FixedUpdate() {
    Engine& e = engine();
    // Done before the joints move, so the projector takes up this step's motion in the next one.
    if (Node* p = position.get())
        if (Node* pr = projector.get()) pr->SetPosition(p->position());

    StateBody = JointDrive::AnalogAxis(e, bodycontroll);
    StateLBow = JointDrive::AnalogAxis(e, LBowRotation);
    // The rope axis is digital, unlike the other three: the hoist runs at full speed or not at
    // all.
    StateRope = static_cast<float>(JointDrive::DigitalAxis(e, ropecontroll));
    StateArm = JointDrive::AnalogAxis(e, ArmEx);

    // Body and boom are handed the same `angle`, so it does not describe one particular joint.
    if (Node* b = body.get()) JointDrive::AnalogStepDrive(*b, kY, minBody, maxBody, speedY, StateBody, angle);
    if (Node* l = lBow.get()) JointDrive::AnalogStepDrive(*l, kX, minLBow, maxLBow, speedX, StateLBow, angle);

    // Extending runs toward smaller z, so maxArmEx is the lower bound and minArmEx the upper one.
    Node* a2 = arm2.get();
    Node* a3 = arm3.get();
    // Both sections are required, because either direction starts with one and passes on to the
    // other.
    if (a2 && a3) {
        // A false result means the first section is at its limit and hands the step on. With
        // maxArmEx -3 and a step of 0.005, arm2 goes from -2.998 to -3.003, and arm3 starts in the
        // next step.
        if (StateArm < 0) {
            if (!CraneDrive::StepLocalPosition(*a2, kZ, maxArmEx, minArmEx, armspeed, StateArm))
                CraneDrive::StepLocalPosition(*a3, kZ, maxArmEx, minArmEx, armspeed, StateArm);
        } else if (StateArm > 0) {
            if (!CraneDrive::StepLocalPosition(*a3, kZ, maxArmEx, minArmEx, armspeed, StateArm))
                CraneDrive::StepLocalPosition(*a2, kZ, maxArmEx, minArmEx, armspeed, StateArm);
        }
    }

    // Called at a zero axis too, which holds the target. With speeds 1 and 3 and a step of 0.02 s,
    // paying out adds 0.02 and hauling in takes (1 - 3) × 0.02 = -0.04, so RopeShortenSpeed must
    // be the larger for the rope to shorten.
    if (gw::Rope* r = Rope.get())
        CraneDrive::Hoist(*r, StateRope, e.time().deltaTime(), RopeExtensionSpeed, RopeShortenSpeed, m_fRopeExtension);
}

void MobileCrane::Register(TypeBuilder<MobileCrane>& t) {
    using M = MobileCrane;
    t.Field("body", &M::body);
    t.Field("lBow", &M::lBow);
    t.Field("arm2", &M::arm2);
    t.Field("arm3", &M::arm3);
    t.Field("minBody", &M::minBody);
    t.Field("maxBody", &M::maxBody);
    t.Field("minLBow", &M::minLBow);
    t.Field("maxLBow", &M::maxLBow);
    t.Field("maxArmEx", &M::maxArmEx);
    t.Field("minArmEx", &M::minArmEx);
    t.Field("StateBody", &M::StateBody);
    t.Field("StateLBow", &M::StateLBow);
    t.Field("StateArm", &M::StateArm);
    t.Field("StateRope", &M::StateRope);
    t.Field("position", &M::position);
    t.Field("projector", &M::projector);
    t.Field("bodycontroll", &M::bodycontroll);
    t.Field("LBowRotation", &M::LBowRotation);
    t.Field("ropecontroll", &M::ropecontroll);
    t.Field("ArmEx", &M::ArmEx);
    t.Field("Rope", &M::Rope);
    t.Field("RopeExtensionSpeed", &M::RopeExtensionSpeed);
    t.Field("RopeShortenSpeed", &M::RopeShortenSpeed);
    t.Field("speedY", &M::speedY);
    t.Field("speedX", &M::speedX);
    t.Field("armspeed", &M::armspeed);
    t.Field("angle", &M::angle);
    t.Field("m_fRopeExtension", &M::m_fRopeExtension);
    // A separate key from `Rope`, differing only in case; the hoist uses the capitalized one.
    t.Field("rope", &M::rope);
    t.Field("maxrod", &M::maxrod);
    t.Field("minrod", &M::minrod);
    t.Field("currentsize", &M::currentsize);
    t.Field("taj", &M::taj);
    t.Field("bodyClip", &M::bodyClip);
    t.Field("audBody", &M::audBody);
}
GW_REGISTER_COMPONENT(MobileCrane)

}  // namespace gw
