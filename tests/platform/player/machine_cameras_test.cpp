/*
 * Steps an engine and checks where two camera rigs put their node: one follows a machine's heading
 * or sits in its cab, the other frames several objects at once. Each fixture's SetUp replaces the
 * rig's tuning with round numbers, so expected positions can be worked out by hand. Changes to a
 * target or to a rig field show after the next step. Following has a lag, so tests run hundreds of
 * frames before comparing a settled position, and ask only for a range straight after a change.
 */
#include <gtest/gtest.h>

#include "expect_near.h"

#include <cmath>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/input/input.h"
#include "platform/player/chase_camera.h"
#include "platform/player/crane_camera.h"
#include "platform/render/camera.h"

namespace gw {
namespace {

using test::ExpectNear;

// Shares the object's ownership while pointing at the node inside it, so the node has no lifetime
// of its own to manage.
Ref<Node> NodeOf(SceneObject& o) { return Ref<Node>(std::shared_ptr<Node>(o.shared_from_this(), &o.node())); }

// Replaces the whole rotation, so any pitch or roll is lost; 0 degrees faces +z and 90 faces +x.
void Heading(SceneObject& o, float degrees) { o.node().SetRotation(EulerToQuat({0, degrees, 0})); }

struct ChaseFixture : ::testing::Test {
    Engine engine;
    SceneObject& machine = engine.CreateObject("Roller");
    ChaseCamera* rig = nullptr;

    void SetUp() override {
        rig = engine.CreateObject("Camera").AddComponent<ChaseCamera>();
        rig->target = machine.ref();
        rig->distance = 10;
        // With height and pitch both 0 the camera stays level with the machine, exactly `distance`
        // behind it.
        rig->height = 0;
        rig->pitch = 0;
        rig->cabPosition = {0.5f, 2, -1};
        rig->cabPitch = 10;
    }
    glm::vec3 Position() const { return rig->node().position(); }
};

TEST_F(ChaseFixture, SwingsRoundBehindTheMachineAfterATurnWithALagAndTheShortWayAcrossNorth) {
    engine.Step(0.02f);
    // A single step is enough here: the first placement has no lag.
    ExpectNear(Position(), {0, 0, -10});
    Heading(machine, 90);  // now facing +x: behind it is -x
    engine.Step(0.1f);
    EXPECT_GT(rig->heading(), 1);
    EXPECT_LT(rig->heading(), 89) << "follows with a lag";
    // Six seconds, long enough for the lag to die out to within the tolerances below.
    engine.StepFrames(300, 0.02f);
    ExpectNear(Position(), {-10, 0, 0}, 1e-2f);
    ExpectNear(rig->node().forward(), {1, 0, 0}, 1e-3f);

    rig->yaw = 30;  // the player's orbit stays on top of the heading
    engine.StepFrames(5, 0.02f);
    // Machine heading 90 plus the player's 30.
    EXPECT_NEAR(rig->viewYaw(), 120, 1e-2f);
    rig->yaw = 0;

    Heading(machine, -10);
    // Lets the rig settle at 350 degrees first, so the next turn has to cross 0.
    engine.StepFrames(300, 0.02f);
    Heading(machine, 10);
    engine.Step(0.1f);
    const float h = rig->heading();
    // From 350 to 10 the short way is 20 degrees through 0; going the long way would give a
    // heading somewhere between 10 and 350.
    EXPECT_TRUE(h > 350 || h < 10) << "turned the long way round: " << h;
}

TEST_F(ChaseFixture, TheViewKeySitsTheCameraInTheCabAndResetBringsTheChaseViewBack) {
    machine.node().SetPosition({3, 0, 4});
    Heading(machine, 90);
    Input& input = engine.System<Input>();
    engine.Step(0.02f);
    input.SetAxis("CameraView", 1);
    engine.Step(0.02f);
    // A second step with the key still down: a toggle on each frame would have switched the view
    // back by now.
    engine.Step(0.02f);
    EXPECT_TRUE(rig->otherView) << "a held key toggles once";
    // At (3, 0, 4) and facing +x, the machine's right is -z, so the seat at (0.5, 2, -1) comes out
    // at (2, 2, 3.5) in the world.
    ExpectNear(Position(), machine.node().TransformPoint(rig->cabPosition));
    const float down = glm::radians(rig->cabPitch);
    ExpectNear(rig->node().forward(), {std::cos(down), -std::sin(down), 0});
    // Looking round from the seat: the drag's yaw turns the head.
    rig->yaw += 90;
    engine.Step(0.02f);
    // The machine's 90 plus the head's 90 looks along -z, still tilted down by the cab's pitch.
    ExpectNear(rig->node().forward(), {0, -std::sin(down), -std::cos(down)});

    // The view key is let go first, so that leaving the cab is the reset's doing alone.
    input.SetAxis("CameraView", 0);
    input.SetAxis("CameraReset", 1);
    engine.Step(0.02f);
    EXPECT_FALSE(rig->otherView);
    EXPECT_EQ(rig->yaw, 0);
    engine.StepFrames(300, 0.02f);
    ExpectNear(Position(), {3 - 10, 0, 4}, 1e-2f);
}

struct CraneFixture : ::testing::Test {
    Engine engine;
    SceneObject& hook = engine.CreateObject("Hook");
    SceneObject& load = engine.CreateObject("Crate");
    SceneObject& place = engine.CreateObject("Place");
    SceneObject& eye = engine.CreateObject("Camera");
    CraneCamera* rig = nullptr;
    Camera* camera = nullptr;

    void SetUp() override {
        hook.node().SetPosition({0, 10, 0});
        load.node().SetPosition({0, 0, 5});
        place.node().SetPosition({8, 0, 0});
        camera = eye.AddComponent<Camera>();
        camera->fov = 60;
        camera->nearClip = 0.3f;
        rig = eye.AddComponent<CraneCamera>();
        rig->target = hook.ref();
        rig->frame = {NodeOf(load), NodeOf(place)};
        // Far too close to hold objects this widely spread, so the rig has to draw back by itself.
        rig->distance = 4;
        rig->height = 0;
        rig->lift = 0;
        rig->yaw = 200;
        rig->pitch = 30;
    }
    // Within the vertical field of view (the narrower one on a wide screen).
    bool InView(const SceneObject& o) const {
        // Measures the angle from the view's axis, which must be under 30 degrees for the 60
        // degree field. That is a cone, so it is stricter than the screen's rectangle towards the
        // corners.
        const glm::vec3 to = glm::normalize(o.node().position() - eye.node().position());
        return glm::degrees(std::acos(glm::dot(to, eye.node().forward()))) < camera->fov / 2;
    }
};

TEST_F(CraneFixture, KeepsTheHookTheLoadAndThePlaceInViewAndLeavesOutWhatIsNotActive) {
    engine.Step(0.02f);
    // The middle of the box around the three: x 0..8, y 0..10, z 0..5. Their average would be
    // about (2.7, 3.3, 1.7) instead.
    ExpectNear(rig->focus(), {4, 5, 2.5f});
    EXPECT_GT(glm::length(eye.node().position() - rig->focus()), rig->distance) << "drew back to fit";
    for (const SceneObject* o : {&hook, &load, &place}) EXPECT_TRUE(InView(*o)) << o->name;

    // The hook swings far out: the view follows and widens until all is in view again.
    hook.node().SetPosition({-12, 10, -6});
    engine.StepFrames(200, 0.02f);
    for (const SceneObject* o : {&hook, &load, &place}) EXPECT_TRUE(InView(*o)) << o->name;

    place.SetActive(false);
    engine.StepFrames(200, 0.02f);
    // With the place gone, the box spans only the hook at (-12, 10, -6) and the load at (0, 0, 5).
    ExpectNear(rig->focus(), {-6, 5, -0.5f}, 1e-2f);
}

TEST_F(CraneFixture, ThePlanLooksStraightDownWithTheOrbitsHeadingUpTheScreen) {
    engine.Step(0.02f);
    rig->ToggleView();
    engine.Step(0.02f);
    ExpectNear(eye.node().forward(), {0, -1, 0});
    EXPECT_NEAR(eye.node().position().x, rig->focus().x, 1e-3f);
    EXPECT_NEAR(eye.node().position().z, rig->focus().z, 1e-3f);
    const glm::vec3 up = eye.node().up();
    const float yaw = glm::radians(200.0f);
    // Looking straight down leaves the roll open; the screen's up is the horizontal direction that
    // the orbit's yaw of 200 faces.
    ExpectNear(up, {std::sin(yaw), 0, std::cos(yaw)});
    // What hangs over the hook (a jib, a trolley) is cut away, and comes back with the usual view.
    const float usualNear = 0.3f;
    // The hook is at y = 10, so the near plane lies `planClearance` above it. With the eye at 30
    // and a clearance of 2, it would be 18 from the eye.
    EXPECT_NEAR(camera->nearClip, eye.node().position().y - 10 - rig->planClearance, 1e-3f);
    rig->ToggleView();
    engine.Step(0.02f);
    // The plan overwrites the camera's own near clip, so the rig has to remember the value from
    // SetUp and put it back.
    EXPECT_FLOAT_EQ(camera->nearClip, usualNear);
}

}  // namespace
}  // namespace gw
