/*
 * Checks how two input axes turn the arm and blade joints of BullDozerControls about x, and that a
 * joint at its limit refuses a further step. Dozer builds a small machine in its own engine; a
 * test sets the axes by name, steps the engine, then reads the joint angles and the state the
 * component keeps. The limit is compared before the step is added, so a joint can come to rest up
 * to one step beyond it.
 */
#include "machines/bulldozer_controls.h"

#include <gtest/gtest.h>

#include "machine_test_support.h"
#include "platform/input/input.h"

namespace gw {
namespace {

using test::kStep;
using test::Signed;

struct Dozer {
    Engine engine;
    BullDozerControls* c = nullptr;
    Ref<Node> arm, hand;
    // value is the angle applied per physics step, here 0.5 degrees about x. No step runs in the
    // constructor, so a test can still change fields before the first one.
    Dozer(float armStart, float handStart) {
        SceneObject& root = engine.CreateObject("Bulldozer");
        arm = test::MakeJoint(engine, root, "Arm", {armStart, 0, 0});
        hand = test::MakeJoint(engine, root, "Blade", {handStart, 0, 0});
        c = root.AddComponent<BullDozerControls>();
        c->arm = arm;
        c->hand = hand;
        c->minArm = -20;
        c->maxArm = 10;
        c->minHand = -30;
        c->maxHand = 30;
        c->value = {0.5f, 0, 0};
    }
};

TEST(BullDozerControls, AxesMapOppositeWaysAndStopAtLimits) {
    struct Case {
        const char* what;
        float armAxis, handAxis, armStart, handStart, armAfter, handAfter;
    };
    const Case cases[] = {
        {"arm +1 lowers the arm", 1, 0, 0, 0, -0.5f, 0},
        {"arm -1 raises the arm", -1, 0, 0, 0, 0.5f, 0},
        {"blade +1 raises the blade", 0, 1, 0, 0, 0, 0.5f},
        {"blade -1 lowers the blade", 0, -1, 0, 0, 0, -0.5f},
        {"arm +1 at minArm does nothing", 1, 0, -20, 0, -20, 0},
        {"arm -1 at minArm adds value", -1, 0, -20, 0, -19.5f, 0},
        {"arm -1 at maxArm does nothing", -1, 0, 10, 0, 10, 0},
        {"blade +1 at maxHand does nothing", 0, 1, 0, 30, 0, 30},
        {"blade -1 at minHand does nothing", 0, -1, 0, -30, 0, -30},
        {"a partial deflection moves nothing", 0.99f, -0.99f, 0, 0, 0, 0},
        {"both at once", 1, 1, 5, 5, 4.5f, 5.5f},
    };
    // A new rig per row keeps one case's angles out of the next. The states hold the axis cut to a
    // whole number, so 0.99 becomes 0 and moves nothing.
    for (const Case& k : cases) {
        Dozer d(k.armStart, k.handStart);
        d.engine.System<Input>().SetAxis("BulldozerArm", k.armAxis);
        d.engine.System<Input>().SetAxis("BulldozerHand", k.handAxis);
        d.engine.Step(kStep);
        EXPECT_NEAR(Signed(d.arm, 0), k.armAfter, 1e-4) << k.what;
        EXPECT_NEAR(Signed(d.hand, 0), k.handAfter, 1e-4) << k.what;
        EXPECT_EQ(d.c->StateArm, static_cast<int>(k.armAxis)) << k.what;
        EXPECT_EQ(d.c->StateHand, static_cast<int>(k.handAxis)) << k.what;
    }
}

TEST(BullDozerControls, HeldInputStopsWithinOneStepOfTheLimit) {
    Dozer d(0, 0);
    d.c->value = {0.7f, 0, 0};  // does not divide the range: the last step overshoots
    d.engine.System<Input>().SetAxis("BulldozerArm", 1);
    d.engine.System<Input>().SetAxis("BulldozerHand", 1);
    d.engine.StepFrames(200, kStep);
    // At 0.7 a step the arm passes -20 on step 29, at -20.3, and the blade passes 30 on step 43,
    // at 30.1. The remaining steps are refused.
    EXPECT_LE(Signed(d.arm, 0), -20.0f);
    EXPECT_GT(Signed(d.arm, 0), -20.0f - 0.7f);
    EXPECT_GE(Signed(d.hand, 0), 30.0f);
    EXPECT_LT(Signed(d.hand, 0), 30.0f + 0.7f);
    EXPECT_FLOAT_EQ(d.c->angle, Signed(d.hand, 0)) << "the blade is tested last";
}

// Both joint references stay unset. The axes must still reach the states, and the step must get
// past the joints without using them.
TEST(BullDozerControls, MissingJointsAreSkipped) {
    Engine engine;
    auto* c = engine.CreateObject("Bulldozer").AddComponent<BullDozerControls>();
    c->value = {1, 0, 0};
    engine.System<Input>().SetAxis("BulldozerArm", 1);
    engine.System<Input>().SetAxis("BulldozerHand", -1);
    engine.Step(kStep);
    EXPECT_EQ(c->StateArm, 1);
    EXPECT_EQ(c->StateHand, -1);
}

}  // namespace
}  // namespace gw
