/*
 * Reads three digital axes each physics step and turns them into fixed steps of the body and of
 * the boom or rod, plus a timed hoist. The rope top is placed before the joints move, so it takes
 * up this step's motion in the next one. Hoist keeps its own target between steps and comes last,
 * after the rope may have been switched on.
 */
#include "lifting/mobile_cran.h"

#include "lifting/crane_drives.h"
#include "machines/joint_drive.h"
#include "platform/audio/source.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/type_builder.h"
#include "platform/physics/rope.h"

namespace gw {

namespace {
using euler::kX;
using euler::kY;
}  // namespace

// Does nothing until the rope axis is first used, then runs every step, even at 0, so that the
// target stays applied.
void MobileCran::Hoist(SceneObject& ropeTop) {
    gw::Rope* r = ropeTop.GetComponent<gw::Rope>();
    if (!r || (StateRope == 0 && !hoisting_)) return;
    // Seeds the target from the rope's present length; otherwise the first command would count
    // from the member's initial 0.
    if (!hoisting_) hoistTarget_ = r->extension();
    hoisting_ = true;
    CraneDrive::Hoist(*r, static_cast<float>(StateRope), engine().time().deltaTime(), RopeExtensionSpeed,
                      RopeShortenSpeed, hoistTarget_);
}

void MobileCran::FixedUpdate() {
    Engine& e = engine();
    // Only the rope's own flag is tested here, while the panel must be active together with its
    // parents.
    if (SceneObject* r = rope.get(); r && !r->activeSelf())
        if (SceneObject* c = controls.get(); c && c->activeInHierarchy()) r->SetActive(true);

    StateBody = JointDrive::DigitalAxis(e, bodycontroll);
    StateLBow = JointDrive::DigitalAxis(e, RopeTrollycontroll);
    StateRope = JointDrive::DigitalAxis(e, ropecontroll);

    // This also happens while the rope is inactive, so it is already in place when it appears.
    if (SceneObject* r = rope.get())
        if (Node* p = position.get()) r->node().SetPosition(p->position());

    // The body turns against its axis.
    if (Node* b = body.get(); b && (StateBody == 1 || StateBody == -1))
        JointDrive::StepDrive(*b, kY, minBody, maxBody, glm::vec3(0, kBodyStep, 0), -StateBody, angle);

    // Read before the rod is stepped: going from 1.00 to 1.04, currentsize shows 1.00 until the
    // next step.
    if (SceneObject* rod = cranRod.get()) currentsize = rod->node().localScale().y;
    if (Node* l = lBow.get()) {
        // Raising brings the boom upright, toward a smaller angle.
        if (StateLBow == 1 || StateLBow == -1)
            JointDrive::StepDrive(*l, kX, minLBow, maxLBow, glm::vec3(kLuffStep, 0, 0), -StateLBow, angle);
    } else if (SceneObject* rod = cranRod.get()) {
        // The sign is not flipped here, unlike for the body and the boom. With maxrod 2, a rod at
        // 1.98 still steps to 2.02 and then stops.
        if (StateLBow == 1 || StateLBow == -1)
            CraneDrive::StepLocalScale(rod->node(), kY, minrod, maxrod, glm::vec3(0, kRodStep, 0),
                                       static_cast<float>(StateLBow));
    }

    if (SceneObject* r = rope.get()) Hoist(*r);
}

// hoisting_ and hoistTarget_ are not registered: they are working state that begins with the first
// use of the hoist.
void MobileCran::Register(TypeBuilder<MobileCran>& t) {
    using M = MobileCran;
    t.Field("body", &M::body);
    t.Field("minBody", &M::minBody);
    t.Field("maxBody", &M::maxBody);
    t.Field("StateBody", &M::StateBody);
    t.Field("StateLBow", &M::StateLBow);
    t.Field("StateRope", &M::StateRope);
    t.Field("cranRod", &M::cranRod);
    t.Field("rope", &M::rope);
    t.Field("maxrod", &M::maxrod);
    t.Field("minrod", &M::minrod);
    t.Field("currentsize", &M::currentsize);
    t.Field("position", &M::position);
    t.Field("bodycontroll", &M::bodycontroll);
    t.Field("RopeTrollycontroll", &M::RopeTrollycontroll);
    t.Field("ropecontroll", &M::ropecontroll);
    t.Field("angle", &M::angle);
    t.Field("controls", &M::controls);
    t.Field("lBow", &M::lBow);
    t.Field("minLBow", &M::minLBow);
    t.Field("maxLBow", &M::maxLBow);
    t.Field("bodyClip", &M::bodyClip);
    t.Field("audBody", &M::audBody);
    t.Field("RopeExtensionSpeed", &M::RopeExtensionSpeed);
    t.Field("RopeShortenSpeed", &M::RopeShortenSpeed);
}
GW_REGISTER_COMPONENT(MobileCran)

}  // namespace gw
