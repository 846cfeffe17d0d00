/*
 * Drives a gantry crane's travel, cross and hoist motions from input axes and checks them against
 * the camera heading, the box limits and the hook's position. Gantry builds the moving parts as a
 * chain of children, with the hook as a separate object that the crane places at the rope's end.
 * Travel and cross scale with the camera's heading, while hoisting changes the rope's y scale. The
 * clamps and then the follower come after the motion, and they run at speed 0 as well.
 */
#include "lifting/ship_building_crane.h"

#include <gtest/gtest.h>

#include "step.h"

#include <cmath>

#include "crane_test_util.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace gw {
namespace {

using crane_test::MakeAt;
using crane_test::NodeOf;

using test::kStep;
constexpr float kDeg = 3.14159265f / 180;

// Rails along z; the crab runs along the gantry's x at the top; the rope hangs from the crab and
// its follow point sits at the rope's scaled end. The camera looks down at 30 degrees.
struct Gantry {
    Engine e;
    SceneObject& yard = MakeAt(e, "Yard", {0, 0, 0});
    SceneObject& gantry = MakeAt(e, "Gantry", {0, 0, 0}, &yard);
    SceneObject& crab = MakeAt(e, "Crab", {0, 10, 0}, &gantry);
    SceneObject& rope = MakeAt(e, "Rope", {0, -0.5f, 0}, &crab);
    SceneObject& end = MakeAt(e, "End", {0, -1, 0}, &rope);
    SceneObject& hook = MakeAt(e, "Hook", {0, 0, 0});
    SceneObject& cam = MakeAt(e, "Camera", {0, 15, -20});
    ShipBuildingCrane* crane = yard.AddComponent<ShipBuildingCrane>();

    Gantry() {
        rope.node().SetLocalScale({1, 4, 1});
        crane->body1 = NodeOf(gantry);
        crane->body2 = NodeOf(crab);
        crane->rope = NodeOf(rope);
        crane->cam = NodeOf(cam);
        crane->followpoint = NodeOf(end);
        crane->follower = NodeOf(hook);
        // Min and max agree in x and y, so the box is a line along z and clamping holds the gantry
        // on its rail.
        crane->body1_min = {0, 0, -20};
        crane->body1_max = {0, 0, 20};
        crane->body2_min = {-5, 10, 0};
        crane->body2_max = {5, 10, 0};
        crane->rope_min = {1, 1, 1};
        crane->rope_max = {1, 9, 1};
        crane->rope_direction = {0, 1, 0};
        crane->speed = 2;
        crane->body1_axis = "Travel";
        crane->body2_axis = "Cross";
        crane->rope_axis = "Hoist";
        Heading(0);
    }
    // The pitch of 30 degrees leaves cos 30 = 0.866 of the forward direction level, which shortens
    // the gantry's travel but not the crab's sideways motion.
    void Heading(float yaw) { cam.node().SetLocalEulerAngles({30, yaw, 0}); }
    void Hold(const char* axis, float value, int steps) {
        e.System<Input>().SetAxis(axis, value);
        e.StepFrames(steps, kStep);
        // No step follows the release, so the crane's input fields still hold the last reading
        // when Hold returns.
        e.System<Input>().SetAxis(axis, 0);
    }
};

TEST(ShipBuildingCrane, FlatBoxesKeepEachMotionOnItsRailAndTheCameraHeadingSetsItsSpeed) {
    struct Case {
        const char* what;
        float camYaw, gantryYaw, input;
        float travel;  // gantry z after one second
        float cross;   // crab x after one second
    };
    const float c30 = std::cos(30 * kDeg);
    // At yaw 45 the gantry travels 2 x 0.866 x 0.707 = 1.225 and the crab 1.414. In the last row
    // the two yaws add up, 90 + 90, and give the result of the 180 row. The distances stay inside
    // the boxes, so no clamp takes part.
    const Case cases[] = {
        {"camera along the rails", 0, 0, 1, 2 * c30, 2},
        {"half deflection, half speed", 0, 0, 0.5f, c30, 1},
        {"camera across the rails: hardly any travel", 90, 0, 1, 0, 0},
        {"camera turned round: both controls reversed", 180, 0, 1, -2 * c30, -2},
        {"camera at 45 degrees", 45, 0, 1, 2 * c30 * std::cos(45 * kDeg), 2 * std::cos(45 * kDeg)},
        {"a turned gantry turns the heading with it", 90, 90, 1, -2 * c30, -2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Gantry g;
        g.Heading(k.camYaw);
        g.gantry.node().SetLocalEulerAngles({0, k.gantryYaw, 0});
        g.Hold("Travel", k.input, 50);
        g.Hold("Cross", k.input, 50);
        const glm::vec3 p1 = g.gantry.node().localPosition();
        const glm::vec3 p2 = g.crab.node().localPosition();
        EXPECT_NEAR(p1.z, k.travel, 1e-4f);
        EXPECT_FLOAT_EQ(p1.x, 0);
        EXPECT_FLOAT_EQ(p1.y, 0);
        EXPECT_NEAR(p2.x, k.cross, 1e-4f);
        EXPECT_FLOAT_EQ(p2.y, 10);
        EXPECT_FLOAT_EQ(p2.z, 0);
        EXPECT_FLOAT_EQ(g.crane->body1_input, 0);  // written every step
    }
}

TEST(ShipBuildingCrane, ClampsAndFollowerApplyEveryStepEvenWithoutSpeed) {
    Gantry g;
    g.crane->speed = 0;
    g.gantry.node().SetLocalPosition({3, 1, 30});
    g.crab.node().SetLocalPosition({-8, 0, 2});
    g.rope.node().SetLocalScale({2, 0.5f, 1});
    g.Hold("Travel", 1, 1);
    // Exact comparison works because a clamped component takes the value of the bound itself.
    EXPECT_EQ(g.gantry.node().localPosition(), glm::vec3(0, 0, 20));
    EXPECT_EQ(g.crab.node().localPosition(), glm::vec3(-5, 10, 0));
    EXPECT_EQ(g.rope.node().localScale(), glm::vec3(1, 1, 1));
    EXPECT_LT(glm::length(g.hook.node().position() - g.end.node().position()), 1e-5f);
    EXPECT_FLOAT_EQ(g.crane->body1_input, 1);
}

TEST(ShipBuildingCrane, RopeScaleStopsExactlyAtItsBoundsAndTheHookFollowsItsEnd) {
    Gantry g;
    g.Hold("Hoist", 1, 40);  // 4 + 1.6
    EXPECT_NEAR(g.rope.node().localScale().y, 5.6f, 1e-4f);
    EXPECT_NEAR(g.hook.node().position().y, 10 - 0.5f - 5.6f, 1e-4f);
    // The 3.4 left to the top needs 85 steps of 0.04; the way down, 8 at 0.02 a step, needs 400 of
    // its 500.
    g.Hold("Hoist", 1, 200);
    EXPECT_EQ(g.rope.node().localScale(), glm::vec3(1, 9, 1));
    g.Hold("Hoist", -0.5f, 500);
    EXPECT_EQ(g.rope.node().localScale(), glm::vec3(1, 1, 1));
    g.Hold("Cross", 1, 10);
    // The crab moves 0.04 a step, so this tolerance leaves no room for a hook that is one step
    // late.
    EXPECT_LT(glm::length(g.hook.node().position() - g.end.node().position()), 1e-5f);
}

}  // namespace
}  // namespace gw
