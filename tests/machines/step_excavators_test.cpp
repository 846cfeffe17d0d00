// The two digitally-read, step-driven excavators: the compact excavator and the cutter.
#include <gtest/gtest.h>

#include "machines/compact_excavator_control.h"
#include "machines/excavator_cutter_control.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

#include "machine_test_support.h"

namespace gw {
namespace {

using test::NodeOf;

struct Compact {
    Engine engine;
    SceneObject& root = engine.CreateObject("Compact");
    SceneObject& boom = engine.CreateObject("Boom");
    SceneObject& arm = engine.CreateObject("Arm");
    SceneObject& bucket = engine.CreateObject("Bucket");
    CompactExcavatorControl* c = root.AddComponent<CompactExcavatorControl>();

    Compact() {
        boom.SetParent(&root);
        arm.SetParent(&boom);
        bucket.SetParent(&arm);
        c->lBow = NodeOf(boom);
        c->arm = NodeOf(arm);
        c->hand = NodeOf(bucket);
        c->minLBow = -40, c->maxLBow = 10;
        c->minArm = 20, c->maxArm = 100;
        c->minHand = -30, c->maxHand = 90;
        c->value = {1, 0, 0};
        arm.node().SetLocalEulerAngles({30, 0, 0});
        engine.Step(0.02f);
    }
    void Axes(float body, float arm_, float foreArm, float hand) {
        engine.System<Input>().SetAxis("ExcvatorBody", body);
        engine.System<Input>().SetAxis("ExcvatorArm", arm_);
        engine.System<Input>().SetAxis("ExcvatorForeArm", foreArm);
        engine.System<Input>().SetAxis("ExcvatorHand", hand);
    }
    void Steps(int n) { engine.StepFrames(n, 0.02f); }
    static float X(SceneObject& o) { return o.node().localEulerAngles().x; }
};

TEST(CompactExcavatorControl, BoomOverflowsIntoTheArm) {
    Compact m;
    m.boom.node().SetLocalEulerAngles({-38, 0, 0});  // reads 322, signed -38
    m.Axes(0, -1, 0, 0);
    m.Steps(2);  // -38 -> -39 -> -40
    EXPECT_FLOAT_EQ(m.X(m.boom), 320);
    EXPECT_FLOAT_EQ(m.X(m.arm), 30);
    m.Steps(3);  // boom at its min: the arm takes the step
    EXPECT_FLOAT_EQ(m.X(m.boom), 320);
    EXPECT_FLOAT_EQ(m.X(m.arm), 27);
    EXPECT_FLOAT_EQ(m.c->angle, 28);  // the last test was the arm's
    // Adding the fore-arm axis lowers the arm by two steps per physics step until it is refused.
    m.Axes(0, -1, -1, 0);
    m.Steps(3);
    EXPECT_FLOAT_EQ(m.X(m.arm), 21);
    m.Steps(1);  // 21 -> 20 by the chain, then the fore-arm test refuses at 20
    EXPECT_FLOAT_EQ(m.X(m.arm), 20);
    m.Steps(5);
    EXPECT_FLOAT_EQ(m.X(m.arm), 20);
    EXPECT_FLOAT_EQ(m.X(m.boom), 320);
    // Reversing moves the boom off its limit first; the arm stays.
    m.Axes(0, 1, 0, 0);
    m.Steps(1);
    EXPECT_FLOAT_EQ(m.X(m.boom), 321);
    EXPECT_FLOAT_EQ(m.X(m.arm), 20);
}

TEST(CompactExcavatorControl, ReadingsAndTheirEffects) {
    // One physics step from the start pose for each input; the body axis drives nothing and only a
    // full deflection counts.
    struct Case { float body, arm, foreArm, hand; float boom, armX, bucket; int stateBody; };
    for (Case c : {Case{1, 0, 0, 0, 0, 30, 0, 1}, {-1, 0, 0, 0, 0, 30, 0, -1}, {0, 0.99f, 0.99f, -0.99f, 0, 30, 0, 0},
                   {0, 1, 0, 0, 1, 30, 0, 0}, {0, 0, 1, 0, 0, 31, 0, 0}, {0, 0, 0, 1, 0, 30, 2, 0},
                   {0, 0, 0, -1, 0, 30, 358, 0}}) {
        Compact m;
        m.Axes(c.body, c.arm, c.foreArm, c.hand);
        m.Steps(1);
        EXPECT_FLOAT_EQ(m.X(m.boom), c.boom) << c.body << c.arm << c.foreArm << c.hand;
        EXPECT_FLOAT_EQ(m.X(m.arm), c.armX);
        EXPECT_FLOAT_EQ(m.X(m.bucket), c.bucket);
        EXPECT_EQ(m.c->StateBody, c.stateBody);
    }
}

TEST(CompactExcavatorControl, BucketTurnsTwiceAsFastAndStopsAtItsLimits) {
    Compact m;
    m.Axes(0, 1, 1, 1);
    m.Steps(5);
    EXPECT_FLOAT_EQ(m.X(m.boom), 5);
    EXPECT_FLOAT_EQ(m.X(m.arm), 35);
    EXPECT_FLOAT_EQ(m.X(m.bucket), 10);
    m.Axes(0, 0, 0, 1);
    m.Steps(100);  // tested before each step of 2: 88 < 90 moves to 90, then refused
    EXPECT_FLOAT_EQ(m.X(m.bucket), 90);
    m.Axes(0, 0, 0, -1);
    m.Steps(100);  // down to -30, read back as 330
    EXPECT_FLOAT_EQ(m.X(m.bucket), 330);
}

struct Cutter {
    Engine engine;
    SceneObject& root = engine.CreateObject("Cutter");
    SceneObject& body = engine.CreateObject("Body");
    SceneObject& boom = engine.CreateObject("Boom");
    SceneObject& arm = engine.CreateObject("Arm");
    ExcavatorCutterControl* c = root.AddComponent<ExcavatorCutterControl>();

    Cutter() {
        body.SetParent(&root);
        boom.SetParent(&body);
        arm.SetParent(&boom);
        c->body = NodeOf(body);
        c->lBow = NodeOf(boom);
        c->arm = NodeOf(arm);
        c->minBody = -90, c->maxBody = 90;
        c->minLBow = -10, c->maxLBow = 50;
        c->minArm = -120, c->maxArm = -20;
        c->value = {0, 0, 0.5f};
        c->bodyvalue = {0, 1, 0};
        arm.node().SetLocalEulerAngles({0, 0, -60});
        engine.Step(0.02f);
    }
    void Axis(const char* name, float v) { engine.System<Input>().SetAxis(name, v); }
    void Steps(int n) { engine.StepFrames(n, 0.02f); }
};

TEST(ExcavatorCutterControl, DefaultAxesDriveBodyBoomAndArm) {
    Cutter m;
    EXPECT_EQ(m.c->bodyRot, "ExcvatorBody");
    EXPECT_EQ(m.c->arm1, "ExcvatorArm");
    EXPECT_EQ(m.c->arm2, "ExcvatorForeArm");
    m.Axis("ExcvatorBody", -1);
    m.Axis("ExcvatorArm", 1);
    m.Axis("ExcvatorForeArm", -1);
    m.Axis("ExcvatorHand", 1);  // not one of the cutter's axes
    m.Steps(4);
    EXPECT_FLOAT_EQ(m.body.node().localEulerAngles().y, 356);
    EXPECT_FLOAT_EQ(m.boom.node().localEulerAngles().z, 2);
    EXPECT_FLOAT_EQ(m.arm.node().localEulerAngles().z, 298);
    EXPECT_EQ(m.c->StateArm, -1);
    // The limits are whole multiples of the steps, so each joint stops exactly at its limit.
    m.Steps(500);
    EXPECT_FLOAT_EQ(m.body.node().localEulerAngles().y, 270);
    EXPECT_FLOAT_EQ(m.boom.node().localEulerAngles().z, 50);
    EXPECT_FLOAT_EQ(m.arm.node().localEulerAngles().z, 240);
}

TEST(ExcavatorCutterControl, RenamedAxisDrivesTheBoom) {
    Cutter m;
    m.c->arm1 = "CutterBoom";
    m.Axis("ExcvatorArm", 1);
    m.Steps(2);
    EXPECT_FLOAT_EQ(m.boom.node().localEulerAngles().z, 0);
    m.Axis("CutterBoom", 1);
    m.Steps(2);
    EXPECT_FLOAT_EQ(m.boom.node().localEulerAngles().z, 1);
    EXPECT_EQ(m.c->StateLBow, 1);
}

}  // namespace
}  // namespace gw
