/*
 * Drives a crane through named input axes in frames of 1/60 s and checks the velocities,
 * positions, rope target, log and sounds that result. Each test builds Towers of its own, whose
 * constructor wires the node and rope references before a frame runs. Hold sets an axis and steps
 * the engine, so the input takes effect during those frames, and the checks then read the
 * control's public fields, the rope or the scene nodes. Axis values and velocities carry over from
 * one Hold to the next within a Tower, so the order of calls matters.
 */
#include "lifting/crane_control.h"

#include <gtest/gtest.h>

#include <cmath>

#include "crane_test_util.h"
#include "machines/joint_drive.h"
#include "platform/audio/source.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/physics/rope.h"
#include "platform/services/scene_manager.h"
#include "platform/input/input.h"

namespace gw {
namespace {

using crane_test::MakeAt;
using crane_test::NodeOf;

constexpr float kFrame = 1.0f / 60;

// A crane without physics: the rope has no hook, so its target is what the crane handed it.
struct Tower {
    // Must stay the first member: members are built in declaration order, and the initialisers
    // below create their objects in this engine.
    Engine e;
    SceneObject& crane = MakeAt(e, "Crane", {0, 0, 0});
    SceneObject& top = MakeAt(e, "Top", {0, 10, 0}, &crane);
    // The trolley's place is a fraction of the way between the stops, 0 at InStop and 1 at
    // OutStop. With the jib unturned, world z is 2 + 10 * fraction, so the trolley's z of 7 is
    // fraction 0.5.
    SceneObject& in = MakeAt(e, "InStop", {0, 0, 2}, &top);
    SceneObject& out = MakeAt(e, "OutStop", {0, 0, 12}, &top);
    SceneObject& trolley = MakeAt(e, "Trolley", {0, 0, 7}, &top);
    SceneObject& ropeTop = MakeAt(e, "RopeTop", {0, -0.5f, 0}, &trolley);
    CraneControl_QR2* control = crane.AddComponent<CraneControl_QR2>();
    Rope* rope = ropeTop.AddComponent<Rope>();

    Tower() {
        control->craneRotationObject = NodeOf(top);
        control->trollyObject = NodeOf(trolley);
        control->trollyInStop = NodeOf(in);
        control->trollyOutStop = NodeOf(out);
        control->ropecontroll = "Vertical";
        control->Rope = rope->refAs<Rope>();
        rope->length = 10;
        rope->minLength = 0;
    }
    // The axis is not released when the frames are over: a later Hold on another axis runs with
    // this one still deflected. Pass 0 to let go.
    void Hold(const char* axis, float value, int frames) {
        e.System<Input>().SetAxis(axis, value);
        e.StepFrames(frames, kFrame);
    }
};

TEST(CraneControl, SlewingAcceleratesOnlyAtFullDeflectionIsCappedAndDampedPerFrame) {
    Tower t;
    // Slew speed changes by 3 degrees per second each second, against the sign of the axis. One
    // second gives -3, and the mean of -1.5 over it leaves the jib near 358.5 degrees.
    t.Hold("MCLR", 1, 60);
    EXPECT_NEAR(t.control->rotationVelocity, -3, 1e-4f);
    EXPECT_GT(t.top.node().localEulerAngles().y, 358.0f);  // turned about 1.5 degrees toward negative
    // Two more seconds would bring the speed to -9, so -7 can only come from the cap.
    t.Hold("MCLR", 1, 120);
    EXPECT_FLOAT_EQ(t.control->rotationVelocity, -7);

    t.Hold("MCLR", 0.5f, 1);  // a partial deflection is idle
    EXPECT_FLOAT_EQ(t.control->rotationVelocity, -7 * 0.985f);
    // With the single idle frame above this makes 60 factors of 0.985, which leave about 0.404 of
    // the speed.
    t.Hold("MCLR", 0, 59);
    EXPECT_NEAR(t.control->rotationVelocity, -7 * std::pow(0.985f, 60.0f), 1e-4f);
    EXPECT_NEAR(t.control->rotationVelocity / -7, 0.40f, 0.01f);

    t.Hold("MCLR", 0.99f, 30);
    const float v = t.control->rotationVelocity;
    // Full deflection the other way adds 3 * 0.5 = 1.5 to whatever speed is left; the remainder is
    // not zeroed first.
    t.Hold("MCLR", -1, 30);
    EXPECT_NEAR(t.control->rotationVelocity, v + 1.5f, 1e-4f);
}

TEST(CraneControl, TrolleyStopsDeadAtEitherEndAndRestartsFromRest) {
    Tower t;
    t.Hold("MCUD", -1, 1);
    EXPECT_NEAR(t.control->trollyVelocity, 0.3f * kFrame, 1e-7f);  // a tenth of the acceleration
    // Uncapped, the half way from 0.5 to 1 at 0.3 per second squared takes about 1.83 s, or 110
    // frames, so 180 leave time to hit the stop and rest there.
    t.Hold("MCUD", -1, 180);
    EXPECT_FLOAT_EQ(t.control->trollyPosition, 1);
    EXPECT_FLOAT_EQ(t.control->trollyVelocity, 0);
    EXPECT_LT(glm::length(t.trolley.node().position() - t.out.node().position()), 1e-5f);

    t.Hold("MCUD", 1, 1);
    EXPECT_NEAR(t.control->trollyVelocity, -0.3f * kFrame, 1e-7f);
    t.Hold("MCUD", 1, 200);
    EXPECT_FLOAT_EQ(t.control->trollyPosition, 0);
    EXPECT_FLOAT_EQ(t.control->trollyVelocity, 0);
    EXPECT_LT(glm::length(t.trolley.node().position() - t.in.node().position()), 1e-5f);

    // Starting from fraction 0, one second covers only about 0.15 of the way, so no stop disturbs
    // the speed being measured.
    t.Hold("MCUD", -1, 60);
    EXPECT_NEAR(t.control->trollyVelocity, 0.3f, 1e-4f);
    t.Hold("MCUD", 0.5f, 1);
    EXPECT_NEAR(t.control->trollyVelocity, 0.3f * 0.985f, 1e-4f);
    // The stops are read every frame: the trolley follows a slewed jib.
    t.top.node().SetLocalEulerAngles({0, 90, 0});
    t.Hold("MCUD", 0, 1);
    const float p = t.control->trollyPosition;
    // A jib turned 90 degrees about y carries its local z along world x, so the fraction now shows
    // in x.
    EXPECT_LT(glm::length(t.trolley.node().position() - glm::vec3(2 + 10 * p, 10, 0)), 1e-4f);
}

TEST(CraneControl, RopeTargetFollowsTheRopeAxisAndIsClampedAtTheNextPhysicsStep) {
    struct Case {
        const char* what;
        float extendSpeed, shortenSpeed;
        float axis;
        float perSecond;  // change of the target
    };
    const Case cases[] = {
        {"+1 pays out", 2, 0.5f, 1, 2},
        {"-1 hauls in at the difference", 2, 0.5f, -1, -1.5f},
        {"equal speeds: hauling in does nothing", 2, 2, -1, 0},
        {"shorten speed larger: -1 pays out", 2, 3, -1, 1},
        {"a partial deflection does nothing", 2, 0.5f, -0.9f, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Tower t;
        t.control->RopeExtensionSpeed = k.extendSpeed;
        t.control->RopeShortenSpeed = k.shortenSpeed;
        // Starting at 5 keeps all cases inside the rope's limits of 0 and 10. At -1 the change per
        // second is shortenSpeed - extendSpeed: 0.5 - 2 = -1.5, but 3 - 2 = +1.
        t.control->m_fRopeExtension = 5;
        t.Hold("Vertical", k.axis, 60);
        EXPECT_NEAR(t.control->m_fRopeExtension, 5 + k.perSecond, 1e-4f);
        EXPECT_EQ(t.control->StateRope, JointDrive::Digital(k.axis));
        t.Hold("Vertical", 0, 2);  // frames with a physics step hand the target over
        EXPECT_NEAR(t.rope->target(), 5 + k.perSecond, 1e-4f);
    }

    Tower t;
    for (float wanted : {50.0f, -3.0f}) {
        t.control->m_fRopeExtension = wanted;
        t.Hold("Vertical", 0, 2);
        // The clamp is written back to the control's own field as well as reaching the rope: 50
        // becomes 10 and -3 becomes 0 in both.
        EXPECT_FLOAT_EQ(t.control->m_fRopeExtension, wanted > 0 ? 10 : 0);
        EXPECT_FLOAT_EQ(t.rope->target(), wanted > 0 ? 10 : 0);
    }

    // Without a rope the target is neither clamped nor used.
    t.control->Rope = nullptr;
    t.control->RopeExtensionSpeed = 2;
    t.Hold("Vertical", -1, 60);
    EXPECT_NEAR(t.control->m_fRopeExtension, -2, 1e-4f);
}

TEST(CraneControl, DisabledCraneFreezesButTheRopeStillGetsItsTarget) {
    Tower t;
    t.Hold("MCLR", 1, 30);
    t.Hold("MCUD", -1, 30);
    // MCLR stays at 1 while MCUD goes to 0. An enabled crane would keep accelerating the slew and
    // damp the trolley, so unchanged velocities show that neither happens.
    t.e.System<Input>().SetAxis("MCUD", 0);
    t.control->enable = false;
    const float rot = t.control->rotationVelocity, trolleyV = t.control->trollyVelocity;
    const float pos = t.control->trollyPosition;
    const glm::quat turned = t.top.node().rotation();
    t.control->m_fRopeExtension = 3;
    t.Hold("Vertical", -1, 60);
    EXPECT_FLOAT_EQ(t.control->rotationVelocity, rot);
    EXPECT_FLOAT_EQ(t.control->trollyVelocity, trolleyV);
    EXPECT_FLOAT_EQ(t.control->trollyPosition, pos);
    EXPECT_FLOAT_EQ(t.control->m_fRopeExtension, 3);
    EXPECT_LT(Angle(t.top.node().rotation(), turned), 1e-3f);
    EXPECT_FLOAT_EQ(t.rope->target(), 3);
    EXPECT_FALSE(t.control->srcRope->isPlaying());
}

TEST(CraneControl, TimedStartPutsTheTrolleyOnTheInStopAndLogsOnce) {
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "enabled: the frames place the trolley again" : "disabled");
        Tower t;
        t.control->enable = enabled;
        t.e.StepFrames(5, kFrame);  // 0.083 s
        EXPECT_NEAR(t.trolley.node().position().z, 7, 1e-5f);
        t.e.StepFrames(2, kFrame);  // 0.117 s: the sequence runs after the frame's own placement
        EXPECT_NEAR(t.trolley.node().position().z, 2, 1e-5f);
        // The timed move shifts the node but not the stored fraction, so an enabled crane puts the
        // trolley back at z 7 one frame later.
        t.e.Step(kFrame);
        EXPECT_NEAR(t.trolley.node().position().z, enabled ? 7 : 2, 1e-5f);
        t.e.StepFrames(27, kFrame);  // 0.583 s
        EXPECT_FALSE(t.e.log().Contains("setting rope pos"));
        t.e.StepFrames(2, kFrame);  // 0.617 s
        EXPECT_TRUE(t.e.log().Contains("setting rope pos"));
        t.e.StepFrames(120, kFrame);
        EXPECT_EQ(t.e.log().Count("setting rope pos"), 1);
    }
}

TEST(CraneControl, ThreeSoundSourcesPlayWhileTheirControlIsHeld) {
    // Declared before the Tower so that it is destroyed after it, and the clips stay on disk as
    // long as the engine exists.
    crane_test::SoundFolder folder("control");
    folder.Add("sounds/rope.wav", 0.5);
    folder.Add("sounds/slew.wav", 0.5);
    folder.Add("sounds/trolley.wav", 0.5);
    Tower t;
    t.e.dataRoot = folder.dir.string();
    t.control->clipRope = Asset{"sounds/rope.wav"};
    t.control->clipCrane = Asset{"sounds/slew.wav"};
    t.control->clipTrolly = Asset{"sounds/trolley.wav"};
    t.control->ropecontroll = "Hoist";
    t.control->RopeExtensionSpeed = 2;
    t.e.Step(kFrame);

    const auto sources = t.crane.GetComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(sources[0], t.control->srcRope.get());
    EXPECT_EQ(sources[1], t.control->srcCrane.get());
    EXPECT_EQ(sources[2], t.control->srcTrolly.get());
    EXPECT_EQ(sources[0]->clip.path, "sounds/rope.wav");
    EXPECT_EQ(sources[1]->clip.path, "sounds/slew.wav");
    EXPECT_EQ(sources[2]->clip.path, "sounds/trolley.wav");
    for (AudioSource* s : sources) EXPECT_FALSE(s->isPlaying());

    t.Hold("MCLR", 0.5f, 2);
    EXPECT_FALSE(t.control->srcCrane->isPlaying());
    t.Hold("MCLR", 1, 1);
    EXPECT_TRUE(t.control->srcCrane->isPlaying());
    EXPECT_FALSE(t.control->srcTrolly->isPlaying());
    // Six frames are 0.1 s, well inside the 0.5 s clip, so a sound that is still playing here was
    // not cut off by the release.
    t.Hold("MCLR", 0, 6);
    EXPECT_TRUE(t.control->srcCrane->isPlaying());  // never stopped: the clip plays out

    // The rope moves on its own axis; the hoist sound follows "Vertical" only.
    t.Hold("Hoist", 1, 1);
    EXPECT_FALSE(t.control->srcRope->isPlaying());
    EXPECT_GT(t.control->m_fRopeExtension, 0);
    t.e.System<Input>().SetAxis("Hoist", 0);
    t.Hold("Vertical", -1, 1);
    EXPECT_TRUE(t.control->srcRope->isPlaying());
    t.Hold("MCUD", 1, 1);
    EXPECT_TRUE(t.control->srcTrolly->isPlaying());
}

}  // namespace
}  // namespace gw
