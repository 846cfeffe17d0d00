/*
 * Turns input axes into the motion of a slewing top, a trolley and a hoist rope. Update moves the
 * rope target, then lets Slew and MoveTrolley each integrate a speed and pose their node.
 * FixedUpdate hands the target to the rope in the physics step, so m_fRopeExtension carries the
 * rope command from one to the other. Start adds the audio sources that held controls play through
 * PlayIfIdle.
 */
#include "lifting/crane_control.h"

#include <algorithm>

#include "lifting/crane_drives.h"
#include "machines/joint_drive.h"
#include "platform/audio/source.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/physics/rope.h"
#include "platform/core/type_builder.h"
#include "platform/input/input.h"

namespace gw {

namespace {

// The trolley's acceleration and limit are authored ten times larger than the position units.
constexpr float kTrolleyScale = 0.1f;

// Exact comparisons on purpose: only a fully pressed control drives the crane.
bool Pressed(float axis, float value) { return axis == value; }

// A held control calls this every frame; without the isPlaying test the clip would be started over
// each time.
void PlayIfIdle(const Ref<AudioSource>& src) {
    if (AudioSource* s = src.get(); s && !s->isPlaying()) s->Play();
}

Ref<AudioSource> AddSource(SceneObject& o, const Asset& clip) {
    auto* s = o.AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = clip;
    return s->refAs<AudioSource>();
}

}  // namespace

// Replaces whatever the three source fields held before, then starts the timed placement.
void CraneControl_QR2::Start() {
    srcRope = AddSource(object(), clipRope);
    srcCrane = AddSource(object(), clipCrane);
    srcTrolly = AddSource(object(), clipTrolly);
    StartSequence(PlaceTrolleyAtStart());
}

// Moves the node alone: trollyPosition keeps its value, and MoveTrolley goes on computing from
// that.
Sequence CraneControl_QR2::PlaceTrolleyAtStart() {
    co_await Wait(0.1f);
    if (Node* t = trollyObject.get())
        if (Node* in = trollyInStop.get()) t->SetPosition(in->position());
    co_await Wait(0.5f);
    engine().log().Write("setting rope pos");
}

void CraneControl_QR2::Update() {
    if (!enable) return;
    const float dt = engine().time().deltaTime();
    Input& in = engine().System<Input>();

    StateRope = JointDrive::DigitalAxis(engine(), ropecontroll);
    // RopeShortenSpeed is subtracted, so raising it slows hauling in: with speeds 2 and 0.5 the
    // target falls by 1.5 per second but grows by 2.
    if (StateRope == -1) m_fRopeExtension -= dt * (RopeExtensionSpeed - RopeShortenSpeed);
    else if (StateRope == 1) m_fRopeExtension += dt * RopeExtensionSpeed;

    Slew(dt);
    MoveTrolley(dt);

    const float vertical = in.GetAxis("Vertical");
    if (Pressed(vertical, -1)) PlayIfIdle(srcRope);
    if (Pressed(vertical, 1)) PlayIfIdle(srcRope);
}

void CraneControl_QR2::Slew(float dt) {
    const float axis = engine().System<Input>().GetAxis("MCLR");
    if (Pressed(axis, 1)) {
        rotationVelocity -= rotationAccel * dt;
        PlayIfIdle(srcCrane);
    } else if (Pressed(axis, -1)) {
        rotationVelocity += rotationAccel * dt;
        PlayIfIdle(srcCrane);
    } else {
        // Applied per frame: at 0.985 a speed of 7 is down to about 2.8 after 60 frames, however
        // long those frames took.
        rotationVelocity *= rotationDampening;
    }
    const float limit = std::abs(maxRotationVelocity);
    rotationVelocity = std::clamp(rotationVelocity, -limit, limit);
    if (Node* top = craneRotationObject.get()) top->Rotate(glm::vec3(0, 1, 0), rotationVelocity * dt, Node::Space::Self);
}

// The speed is in fractions of the track per second, not in world units. The default limit of 7
// becomes 0.7, so a full run takes at least about 1.4 s whatever the distance between the stops.
void CraneControl_QR2::MoveTrolley(float dt) {
    const float axis = engine().System<Input>().GetAxis("MCUD");
    if (Pressed(axis, -1)) {
        trollyVelocity += trollyAccel * kTrolleyScale * dt;
        PlayIfIdle(srcTrolly);
    } else if (Pressed(axis, 1)) {
        trollyVelocity += trollyAccel * -kTrolleyScale * dt;
        PlayIfIdle(srcTrolly);
    } else {
        trollyVelocity *= trollyDampening;
    }
    // std::clamp needs lo <= hi; a negative authored limit would otherwise be undefined.
    const float limit = std::abs(maxTrollyVelocity * kTrolleyScale);
    trollyVelocity = std::clamp(trollyVelocity, -limit, limit);
    trollyPosition = std::clamp(trollyPosition + trollyVelocity * dt, 0.0f, 1.0f);
    // The exact comparison works because clamp returns the bound itself. Without the reset, speed
    // built up against a stop would have to be undone before the trolley could leave it.
    if (trollyPosition == 0.0f || trollyPosition == 1.0f) trollyVelocity = 0;

    Node* trolley = trollyObject.get();
    Node* in = trollyInStop.get();
    Node* out = trollyOutStop.get();
    if (trolley && in && out) {
        const glm::vec3 a = in->position();
        trolley->SetPosition(a + (out->position() - a) * trollyPosition);
    }
}

// ExtendLinear adds the current extension back, so the difference is passed: target 5 at extension
// 3 passes 2 and sets 5. The inner max keeps the upper bound from falling below 0, which clamp
// requires.
void CraneControl_QR2::FixedUpdate() {
    gw::Rope* rope = Rope.get();
    if (!rope) return;
    m_fRopeExtension = std::clamp(m_fRopeExtension, 0.0f, std::max(rope->length, 0.0f));
    CraneDrive::ExtendLinear(*rope, m_fRopeExtension - rope->extension());
}

// Working values are registered beside the settings, but Update overwrites StateRope while the
// crane is enabled.
void CraneControl_QR2::Register(TypeBuilder<CraneControl_QR2>& t) {
    using C = CraneControl_QR2;
    t.Field("craneRotationObject", &C::craneRotationObject);
    t.Field("trollyObject", &C::trollyObject);
    t.Field("trollyInStop", &C::trollyInStop);
    t.Field("trollyOutStop", &C::trollyOutStop);
    t.Field("rotationVelocity", &C::rotationVelocity);
    t.Field("rotationAccel", &C::rotationAccel);
    t.Field("maxRotationVelocity", &C::maxRotationVelocity);
    t.Field("rotationDampening", &C::rotationDampening);
    t.Field("trollyVelocity", &C::trollyVelocity);
    t.Field("trollyAccel", &C::trollyAccel);
    t.Field("maxTrollyVelocity", &C::maxTrollyVelocity);
    t.Field("trollyDampening", &C::trollyDampening);
    t.Field("trollyPosition", &C::trollyPosition);
    t.Field("clipRope", &C::clipRope);
    t.Field("clipCrane", &C::clipCrane);
    t.Field("clipTrolly", &C::clipTrolly);
    t.Field("srcRope", &C::srcRope);
    t.Field("srcCrane", &C::srcCrane);
    t.Field("srcTrolly", &C::srcTrolly);
    t.Field("enable", &C::enable);
    t.Field("StateRope", &C::StateRope);
    t.Field("ropecontroll", &C::ropecontroll);
    t.Field("Rope", &C::Rope);
    t.Field("RopeExtensionSpeed", &C::RopeExtensionSpeed);
    t.Field("RopeShortenSpeed", &C::RopeShortenSpeed);
    t.Field("m_fRopeExtension", &C::m_fRopeExtension);
}
GW_REGISTER_COMPONENT(CraneControl_QR2)

}  // namespace gw
