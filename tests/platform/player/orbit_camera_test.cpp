/*
 * Steps an engine and checks a camera that orbits a target: its placement, its smoothing, its
 * input and the obstacles that move it. Tests write the rig's fields directly or feed pointers and
 * named axes, then step once for the change to take effect. The focus trails a moving target, so
 * that case needs many steps, while yaw, pitch and distance act within one. Expected positions
 * follow from SetUp's round numbers: a focus at (10, 2, 5) and a camera 10 away.
 */
#include <gtest/gtest.h>

#include "expect_near.h"

#include "platform/core/engine.h"
#include "platform/player/orbit_camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/physics/collider.h"

#include <cmath>
#include "platform/ui/pointer_input.h"
#include "platform/ui/system.h"
#include "platform/input/input.h"

namespace gw {
namespace {

struct OrbitFixture : ::testing::Test {
    Engine engine;
    SceneObject& target = engine.CreateObject("Excavator");
    OrbitCamera* rig = nullptr;

    void SetUp() override {
        // Away from the origin, so a position that left the target out would show.
        target.node().SetPosition({10, 0, 5});
        rig = engine.CreateObject("Camera").AddComponent<OrbitCamera>();
        rig->target = target.ref();
        rig->distance = 10;
        rig->height = 2;
        rig->yaw = 0;
        rig->pitch = 0;
    }
    glm::vec3 Position() const { return rig->node().position(); }
};

using test::ExpectNear;

TEST_F(OrbitFixture, SitsBehindTheFocusLookingAtItAndOrbitsWithYawAndPitch) {
    engine.Step(0.02f);
    // Yaw 0 looks along +z, so the camera sits 10 back from the focus at z = 5.
    ExpectNear(Position(), {10, 2, -5});
    ExpectNear(rig->node().forward(), {0, 0, 1});
    rig->yaw = 90;
    engine.Step(0.02f);
    ExpectNear(Position(), {0, 2, 5});
    rig->yaw = 0;
    rig->pitch = 30;
    engine.Step(0.02f);
    // Pitch 30 raises it by 10 sin 30 = 5 and draws it in to 10 cos 30 = 8.66 behind.
    ExpectNear(Position(), {10, 2 + 5, 5 - 8.660254f});
    ExpectNear(rig->focus(), {10, 2, 5});
}

TEST_F(OrbitFixture, FollowsAMovingTargetSmoothly) {
    engine.Step(0.02f);
    target.node().SetPosition({10, 0, 15});
    engine.Step(0.1f);
    const float z = rig->focus().z;
    // After one tenth of a second the focus has left z = 5 but not yet reached 15.
    EXPECT_GT(z, 5);
    EXPECT_LT(z, 15);
    engine.StepFrames(200, 0.02f);
    ExpectNear(rig->focus(), {10, 2, 15});
}

TEST_F(OrbitFixture, LookDragsAndTheCameraAxesTurnItWithinThePitchLimits) {
    auto& pointers = engine.System<PointerInput>();
    pointers.Down(PointerInput::kMouseRight, {100, 100}, true);
    pointers.Move(PointerInput::kMouseRight, {140, 100});
    engine.Step(0.02f);
    EXPECT_NEAR(rig->yaw, 40 * rig->dragSensitivity, 1e-4f);
    // 9900 pixels of downward drag, enough to run into the pitch limit.
    pointers.Move(PointerInput::kMouseRight, {140, 10000});
    engine.Step(0.02f);
    EXPECT_EQ(rig->pitch, rig->maxPitch);
    engine.Step(0.02f);
    EXPECT_EQ(rig->pitch, rig->maxPitch) << "a drag counts once";

    // Pins the 40-pixel drag to 10 degrees, the start value for the sum below.
    ASSERT_NEAR(rig->yaw, 10, 1e-4f);
    engine.System<Input>().SetAxis("CameraYaw", -1);
    engine.time().timeScale = 0;  // orbiting works in a paused game
    engine.Step(0.5f);
    // With the time scale at 0, the half second must come from unscaled time. The 360 is there
    // because the turn passes below 0: at a stick speed of 90, for example, 10 - 45 becomes 325.
    EXPECT_NEAR(rig->yaw, 10 - 0.5f * rig->stickSpeed + 360, 1e-3f) << "kept in [0, 360)";
}

TEST_F(OrbitFixture, WheelPinchAndTheZoomAxisZoomWithinLimitsAndResetRestoresTheView) {
    engine.Step(0.02f);
    auto& pointers = engine.System<PointerInput>();
    pointers.Scroll(2);  // two steps away from the player: closer
    engine.Step(0.02f);
    // Zoom multiplies the distance: each wheel step scales it by exp(-wheelZoom), so a step feels
    // alike near and far.
    EXPECT_NEAR(rig->distance, 10 * std::exp(-2 * rig->wheelZoom), 1e-4f);
    pointers.Down(0, {100, 100});
    pointers.Down(1, {200, 100});
    pointers.Move(1, {300, 100});  // spreading by 100 pixels
    engine.Step(0.02f);
    // The fingers go from 100 to 200 pixels apart; the pinch's exponent adds to that of the wheel.
    EXPECT_NEAR(rig->distance, 10 * std::exp(-2 * rig->wheelZoom - 100 * rig->pinchZoom), 1e-3f);
    EXPECT_NEAR(rig->yaw, 0, 1e-6f) << "a pinch does not turn the camera";
    pointers.Up(0, {100, 100});
    pointers.Up(1, {300, 100});
    engine.System<Input>().SetAxis("CameraZoom", -1);
    engine.StepFrames(300, 0.02f);
    // Exact equality, since the distance is clamped to the limit and not merely brought near it.
    EXPECT_EQ(rig->distance, rig->maxDistance);
    engine.System<Input>().SetAxis("CameraZoom", 0);
    rig->yaw = 120;
    rig->pitch = 60;
    engine.System<Input>().SetAxis("CameraReset", 1);
    engine.Step(0.02f);
    // Reset returns to the view the rig started with in SetUp, not to the one before the last
    // change.
    EXPECT_EQ(rig->yaw, 0);
    EXPECT_EQ(rig->pitch, 0);
    EXPECT_EQ(rig->distance, 10);
    rig->yaw = 30;
    engine.Step(0.02f);
    EXPECT_EQ(rig->yaw, 30) << "a held reset key resets once";
}

TEST_F(OrbitFixture, TheCameraStaysAboveTheGroundAndOutsideTheMachine) {
    SceneObject& ground = engine.CreateObject("Ground");
    ground.node().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>()->size = {200, 1, 200};
    // The limit is lowered as well, or -30 could be clamped. Unobstructed, the camera would be at
    // y = 2 - 5 = -3, under the ground.
    rig->pitch = rig->minPitch = -30;  // looking up from below the focus
    engine.Step(0.02f);
    EXPECT_NEAR(Position().y, rig->groundClearance, 1e-3f) << "raised to the ground's clearance";

    SceneObject& cab = engine.CreateObject("Cab");
    cab.SetParent(&target, false);
    cab.AddComponent<MeshRenderer>();
    cab.node().SetLocalPosition({0, 2, -1});
    cab.node().SetLocalScale({4, 4, 4});  // the box spans z -3..1 around the target
    rig->pitch = 0;
    // Lowered so that the distance of 1 set next is not raised to the usual minimum.
    rig->minDistance = 0.5f;
    rig->distance = 1;
    engine.Step(0.02f);
    // One behind the focus would be z = 4, inside the cab's box. The box's rear face is at 5 - 3 =
    // 2, and the camera ends up a clearance behind that.
    EXPECT_NEAR(Position().z, 5 - 3 - rig->groundClearance, 1e-3f) << "pushed out of the machine's box";
}

}  // namespace
}  // namespace gw
