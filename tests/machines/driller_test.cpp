/*
 * Checks how Driller turns one vertical axis into mast tilt and, once the mast is at its limit,
 * into tilt of the drill head, while a second axis turns the head about y. DrillerRig wires the
 * component to two nested joints, and Hold sets both axes and runs physics steps. The component
 * steps its own copies of the angles, arm_rot and drill_rot, and writes them to the nodes, so the
 * tests look at the copies as well as the nodes.
 */
#include "machines/driller.h"

#include <gtest/gtest.h>

#include "machine_test_support.h"
#include "platform/input/input.h"

namespace gw {
namespace {

using test::kStep;
using test::Signed;

// Mast limits [-30, 20] on x, drill-head limits [-10, 10] on both x and y, 2 degrees a step.
struct DrillerRig {
    Engine engine;
    Driller* c = nullptr;
    Ref<Node> arm, drill;
    // The head is a child of the mast, so its angles are local and do not change when the mast
    // alone tilts.
    DrillerRig(glm::vec3 armStart, glm::vec3 drillStart) {
        SceneObject& root = engine.CreateObject("Driller");
        arm = test::MakeJoint(engine, root, "Mast", armStart);
        drill = test::MakeJoint(engine, *arm->object(), "Head", drillStart);
        c = root.AddComponent<Driller>();
        c->arm = arm;
        c->drill = drill;
        c->arm_min_limit = -30;
        c->arm_max_limit = 20;
        c->drill_min_limit = -10;
        c->drill_max_limit = 10;
        c->arm_ver = "DrillMast";
        c->drill_hor = "DrillTurn";
    }
    // The axes stay set after the call, so any later engine step runs with the same input until
    // Hold is called again.
    void Hold(float mast, float turn, int steps = 1) {
        engine.System<Input>().SetAxis("DrillMast", mast);
        engine.System<Input>().SetAxis("DrillTurn", turn);
        engine.StepFrames(steps, kStep);
    }
};

TEST(Driller, MastOverflowsIntoTheDrillHead) {
    struct Case {
        const char* what;
        float mastAxis;
        glm::vec3 armStart, drillStart;
        float armX, drillX;
    };
    const Case cases[] = {
        {"+1 tilts the mast towards its minimum", 1, {0, 0, 0}, {0, 0, 0}, -2, 0},
        {"-1 tilts the mast towards its maximum", -1, {0, 0, 0}, {0, 0, 0}, 2, 0},
        {"+1 with the mast at its minimum tilts the head", 1, {-30, 0, 0}, {0, 0, 0}, -30, -2},
        {"-1 with the mast at its maximum tilts the head", -1, {20, 0, 0}, {0, 0, 0}, 20, 2},
        {"mast and head both at their minimum", 1, {-30, 0, 0}, {-10, 0, 0}, -30, -10},
        {"a partial deflection moves nothing", 0.99f, {-30, 0, 0}, {0, 0, 0}, -30, 0},
    };
    for (const Case& k : cases) {
        DrillerRig r(k.armStart, k.drillStart);
        r.Hold(k.mastAxis, 0);
        EXPECT_NEAR(Signed(r.arm, 0), k.armX, 1e-4) << k.what;
        EXPECT_NEAR(Signed(r.drill, 0), k.drillX, 1e-4) << k.what;
        // The copy goes through SignedAngle because an angle of -30 may also be held as 330.
        EXPECT_NEAR(JointDrive::SignedAngle(r.c->arm_rot.x), k.armX, 1e-4) << k.what;
    }
}

TEST(Driller, HoldingTheMastThenReversingMovesTheMastFirst) {
    DrillerRig r({-26, 0, 0}, {0, 0, 0});
    r.Hold(1, 0, 4);  // -26 -> -28 -> -30, then the head: 0 -> -2 -> -4
    EXPECT_NEAR(Signed(r.arm, 0), -30, 1e-4);
    EXPECT_NEAR(Signed(r.drill, 0), -4, 1e-4);
    // The mast has room again in this direction, so it takes the step, -30 to -28. The head keeps
    // its -4 until the mast reaches the other limit.
    r.Hold(-1, 0);
    EXPECT_NEAR(Signed(r.arm, 0), -28, 1e-4);
    EXPECT_NEAR(Signed(r.drill, 0), -4, 1e-4);
}

TEST(Driller, TurnAndTiltShareTheHeadLimitsOnDifferentComponents) {
    DrillerRig r({-30, 0, 0}, {0, 0, 0});
    r.Hold(1, -1, 20);  // both head motions run into drill_min_limit, each on its own component
    EXPECT_NEAR(r.c->drill_rot.x, -10, 1e-4);
    EXPECT_NEAR(r.c->drill_rot.y, -10, 1e-4);
    // Going from -10 to 10 takes 10 steps of 2 degrees, so 20 steps run well into the upper limit.
    r.Hold(0, 1, 20);
    EXPECT_NEAR(r.c->drill_rot.y, 10, 1e-4);
    EXPECT_NEAR(r.c->drill_rot.x, -10, 1e-4) << "turning leaves the tilt alone";
    EXPECT_NEAR(r.c->drill_angle, 10, 1e-4);
}

TEST(Driller, HeldCopyOverwritesOutsideChanges) {
    DrillerRig r({4, 0, 0}, {0, 0, 0});
    r.engine.Step(kStep);  // Start takes the copy
    r.arm->SetLocalEulerAngles({15, 0, 0});
    r.Hold(0, 0);
    EXPECT_NEAR(Signed(r.arm, 0), 15, 1e-4) << "an undriven step leaves the node alone";
    // The copy still holds 4, so the step gives 4 - 2 = 2; stepping the node would have given 13.
    r.Hold(1, 0);
    EXPECT_NEAR(Signed(r.arm, 0), 2, 1e-4) << "the copy, not the node, is stepped";
}

TEST(Driller, CanControllFalseIgnoresTheAxes) {
    DrillerRig r({0, 0, 0}, {0, 0, 0});
    r.c->canControll = false;
    r.Hold(1, 1, 3);
    EXPECT_EQ(r.c->arm_input, 0);
    EXPECT_EQ(r.c->drill_input_hor, 0);
    EXPECT_NEAR(Signed(r.arm, 0), 0, 1e-4);
    // The three ignored steps must leave nothing behind: one step after control returns, the mast
    // is at -2 and the turn at 2, a single step from zero.
    r.c->canControll = true;
    r.Hold(1, 1);
    EXPECT_EQ(r.c->arm_input, 1);
    EXPECT_NEAR(Signed(r.arm, 0), -2, 1e-4);
    EXPECT_NEAR(r.c->drill_rot.y, 2, 1e-4);
}

}  // namespace
}  // namespace gw
