/*
 * Runs rigid bodies and colliders through a stepped Engine and compares positions, velocities and
 * ray hits with values worked out by hand. A test builds boxes with MakeBox, changes components or
 * nodes, and steps by kStep, which is 0.02 s. Rays, many of them through TopAt, show where a
 * collider is in the physics world, which can be checked apart from its node. The later tests
 * change the setup between steps by adding, removing, scaling or reparenting, and the last one
 * loads it from a scene file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "physics_test_util.h"
#include "platform/physics/world.h"
#include "platform/physics/raycast.h"
#include "platform/services/scene_manager.h"

namespace gw {
namespace {

using testing::BoxSpec;
using testing::kStep;
using testing::MakeBox;

// Casts straight down from y = 50 over a length of 100, so it finds tops between 50 and -50.
// Triggers are skipped, the y of the argument is unused, and -1000 stands for a miss.
float TopAt(Engine& e, glm::vec3 xz) {
    auto hit = Raycast(e, {xz.x, 50, xz.z}, {0, -1, 0}, 100, LayerMask::All(), QueryTriggers::Ignore);
    return hit ? hit->point.y : -1000.0f;
}

TEST(PhysicsBodyTest, GravityFlagsAndKinematicBodies) {
    Engine e;
    SceneObject& falling = MakeBox(e, "Falling", {.position = {0, 10, 0}, .body = true});
    SceneObject& floating = MakeBox(e, "Floating", {.position = {5, 10, 0}, .body = true, .gravity = false});
    SceneObject& kinematic = MakeBox(e, "Kinematic", {.position = {10, 10, 0}, .body = true});
    kinematic.GetComponent<Rigidbody>()->isKinematic = true;
    // Fifty steps make one second, hence a speed of 9.81 and a drop of about 4.905. Stepwise
    // integration overshoots a little: 9.81 * 0.0004 * (1 + 2 + ... + 50) = 5.00, which the
    // tolerance of 0.15 allows for.
    e.StepFrames(50, kStep);
    EXPECT_NEAR(falling.node().position().y, 10 - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(falling.GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.05f);
    EXPECT_EQ(floating.node().position(), glm::vec3(5, 10, 0));
    EXPECT_EQ(kinematic.node().position(), glm::vec3(10, 10, 0));
    // Switching at run time: the floating box starts to fall, the kinematic one is let go.
    floating.GetComponent<Rigidbody>()->useGravity = true;
    kinematic.GetComponent<Rigidbody>()->isKinematic = false;
    e.StepFrames(10, kStep);
    EXPECT_LT(floating.node().position().y, 9.9f);
    EXPECT_LT(kinematic.node().position().y, 9.9f);
}

TEST(PhysicsBodyTest, ForceModes) {
    struct Case {
        ForceMode mode;
        glm::vec3 applied;
        float expectedVx;  // after one step, mass 2
    };
    // With mass 2 an impulse of 4 gives 2 m/s, while VelocityChange ignores the mass and gives 4.
    // The other two act over one step: 100 / 2 * 0.02 = 1 m/s for Force and 100 * 0.02 = 2 m/s for
    // Acceleration.
    const Case cases[] = {
        {ForceMode::Impulse, {4, 0, 0}, 2.0f},
        {ForceMode::VelocityChange, {4, 0, 0}, 4.0f},
        {ForceMode::Force, {100, 0, 0}, 100 / 2.0f * kStep},
        {ForceMode::Acceleration, {100, 0, 0}, 100 * kStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Engine e;
        SceneObject& b = MakeBox(e, "B", {.body = true, .gravity = false, .mass = 2});
        auto* rb = b.GetComponent<Rigidbody>();
        rb->angularDrag = 0;
        rb->AddForce(c.applied, c.mode);
        e.Step(kStep);
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f);
        // The very first step already moves the body at its new speed, so velocity has to be
        // updated before position.
        EXPECT_NEAR(b.node().position().x, c.expectedVx * kStep, 1e-4f);
        // Forces last one step only.
        e.Step(kStep);
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f);
    }
}

TEST(PhysicsBodyTest, DragAndFrozenAxes) {
    Engine e;
    SceneObject& a = MakeBox(e, "A", {.body = true, .gravity = false});
    auto* ra = a.GetComponent<Rigidbody>();
    ra->drag = 1;
    ra->SetVelocity({1, 0, 0});
    e.StepFrames(50, kStep);
    // Drag 1 over one second leaves exp(-1), about 0.368, of the speed. A plain factor of 0.98 per
    // step would give 0.364, which the tolerance also admits.
    EXPECT_NEAR(ra->velocity().x, std::exp(-1.0f), 0.01f);

    SceneObject& b = MakeBox(e, "B", {.position = {5, 0, 0}, .body = true});
    auto* rbB = b.GetComponent<Rigidbody>();
    rbB->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    // Gravity is on and a torque is applied, so height and spin can stay at zero only through the
    // constraints. The z axis is free: 20 steps at 1 m/s cover 0.4.
    rbB->AddTorque({0, 10, 0}, ForceMode::Impulse);
    rbB->SetVelocity({0, 0, 1});
    e.StepFrames(20, kStep);
    EXPECT_NEAR(b.node().position().y, 0, 1e-5f);
    EXPECT_GT(b.node().position().z, 0.3f);
    EXPECT_NEAR(glm::length(rbB->angularVelocity()), 0, 1e-5f);
}

TEST(PhysicsBodyTest, KinematicBodyPushesWhatItTouches) {
    Engine e;
    MakeBox(e, "Ground", {.position = {0, -0.5f, 0}, .size = {40, 1, 40}});
    SceneObject& pusher = MakeBox(e, "Pusher", {.position = {-2, 0.5f, 0}, .size = {1, 1, 3}, .body = true});
    pusher.GetComponent<Rigidbody>()->isKinematic = true;
    SceneObject& box = MakeBox(e, "Box", {.position = {0, 0.5f, 0}, .body = true});
    e.StepFrames(30, kStep);
    // The box has had 30 steps to settle. A hundred moves of 0.04 then take the pusher from x = -2
    // to 2, which puts its front face at 2.5. A unit box just touching that face would be centred
    // at 3.
    for (int i = 0; i < 100; ++i) {
        pusher.node().SetPosition(pusher.node().position() + glm::vec3(0.04f, 0, 0));  // 2 m/s
        e.Step(kStep);
    }
    EXPECT_NEAR(pusher.node().position().x, 2.0f, 1e-4f);
    EXPECT_GT(box.node().position().x, 2.5f);  // ahead of the pusher's face
    EXPECT_NEAR(box.node().position().y, 0.5f, 0.05f);
}

TEST(PhysicsBodyTest, BodiesComeAndGoAtRunTime) {
    Engine e;
    PhysicsWorld& world = e.System<PhysicsWorld>();
    SceneObject& crate = MakeBox(e, "Crate", {.position = {0, 3, 0}});
    e.StepFrames(5, kStep);
    EXPECT_NEAR(TopAt(e, {}), 3.5f, 1e-3f);  // static: stays

    // The collider is already in the world as a static one. It must attach to the new body at
    // once, before any step.
    auto* rb = crate.AddComponent<Rigidbody>();
    EXPECT_EQ(crate.GetComponent<Collider>()->attachedRigidbody(), rb);
    EXPECT_EQ(world.bodyCount(), 1);
    e.StepFrames(25, kStep);
    const float y = crate.node().position().y;
    EXPECT_LT(y, 2.5f);

    // Deactivating takes body and collider out of the world immediately, so the ray misses and the
    // crate does not fall during the steps that follow.
    crate.SetActive(false);
    EXPECT_EQ(world.bodyCount(), 0);
    EXPECT_EQ(world.colliderCount(), 0);
    EXPECT_LT(TopAt(e, {}), -999);
    e.StepFrames(5, kStep);
    EXPECT_EQ(crate.node().position().y, y);
    // Moved while inactive, the crate must turn up at the new place as soon as it is active: the
    // ray is cast before the next step and finds 8 + 0.5.
    crate.node().SetPosition({0, 8, 0});
    crate.SetActive(true);
    EXPECT_NEAR(TopAt(e, {}), 8.5f, 1e-3f);
    e.Step(kStep);
    EXPECT_LT(crate.node().position().y, 8.0f);

    // Without its body the collider stays where it is, static.
    e.Destroy(*rb);
    // The removal is checked after a step, whereas the changes above were visible at once. The
    // resting height is read after this step as well, so movement during it does not matter.
    e.Step(kStep);
    EXPECT_EQ(world.bodyCount(), 0);
    EXPECT_EQ(crate.GetComponent<Collider>()->attachedRigidbody(), nullptr);
    const float rest = crate.node().position().y;
    e.StepFrames(10, kStep);
    EXPECT_EQ(crate.node().position().y, rest);
    EXPECT_NEAR(TopAt(e, {}), rest + 0.5f, 1e-3f);
}

TEST(PhysicsBodyTest, StaticCollidersFollowTheirNodesAndScale) {
    Engine e;
    SceneObject& parent = e.CreateObject("Parent");
    SceneObject& wall = MakeBox(e, "Wall", {});
    wall.SetParent(&parent, false);
    wall.GetComponent<BoxCollider>()->center = {0, 0.5f, 0};
    // The centre offset lifts the unit box to a top of 0.5 + 0.5. No step has run yet, so the ray
    // must see the changed collider without one.
    EXPECT_NEAR(TopAt(e, {}), 1.0f, 1e-3f);
    parent.node().SetPosition({0, 2, 0});
    parent.node().SetLocalScale({1, 3, 1});
    e.Step(kStep);
    // Centre and size both scale: centre at 2 + 1.5, half height 1.5.
    EXPECT_NEAR(TopAt(e, {}), 5.0f, 1e-3f);
    // A height of 2 under the parent's scale of 3 gives a half height of 3. The centre stays at
    // 3.5, so the top is at 6.5.
    wall.GetComponent<BoxCollider>()->size = {1, 2, 1};
    e.Step(kStep);
    EXPECT_NEAR(TopAt(e, {}), 6.5f, 1e-3f);
}

// A load caught by a hook becomes its child: its body-less colliders join the hook's body and
// ride along; set down again it is static where it was left.
TEST(PhysicsBodyTest, ReparentedCollidersChangeBody) {
    Engine e;
    SceneObject& hook = MakeBox(e, "Hook", {.position = {0, 5, 0}, .size = glm::vec3(0.5f), .body = true});
    auto* hookBody = hook.GetComponent<Rigidbody>();
    hookBody->isKinematic = true;
    SceneObject& load = MakeBox(e, "Load", {.position = {3, 0.5f, 0}});
    auto* loadCollider = load.GetComponent<Collider>();
    e.Step(kStep);
    EXPECT_EQ(loadCollider->attachedRigidbody(), nullptr);

    load.SetParent(&hook, false);
    // The load is now centred at y = 4 and spans 3.5 to 4.5, below the hook's top at 5.25. A ray
    // from above therefore meets the hook, and one from below meets the load.
    load.node().SetLocalPosition({0, -1, 0});
    e.Step(kStep);
    EXPECT_EQ(loadCollider->attachedRigidbody(), hookBody);
    EXPECT_NEAR(TopAt(e, {}), 5.25f, 1e-3f);  // the hook's own top
    auto under = Raycast(e, {0, -10, 0}, {0, 1, 0});
    ASSERT_TRUE(under);
    // A hit names the object that owns the collider but the body that carries it, and here these
    // are different objects.
    EXPECT_EQ(under->object, &load);
    EXPECT_EQ(under->rigidbody, hookBody);
    EXPECT_NEAR(under->point.y, 3.5f, 1e-3f);

    // Only the hook is moved, so a ray at x = 10 finds the load only if it was carried along.
    hook.node().SetPosition({10, 5, 0});
    e.Step(kStep);
    auto moved = Raycast(e, {10, -10, 0}, {0, 1, 0});
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->object, &load);

    // Passing true keeps the world position. Sending the hook back to x = 0 then proves the
    // separation, because the load must still be found at x = 10, without a body.
    load.SetParent(nullptr, true);
    e.Step(kStep);
    EXPECT_EQ(loadCollider->attachedRigidbody(), nullptr);
    hook.node().SetPosition({0, 5, 0});
    e.Step(kStep);
    auto left = Raycast(e, {10, -10, 0}, {0, 1, 0});
    ASSERT_TRUE(left);
    EXPECT_EQ(left->object, &load);
    EXPECT_EQ(left->rigidbody, nullptr);
}

TEST(PhysicsBodyTest, SceneFileBodiesAndColliders) {
    const std::string dir = ::testing::TempDir();
    const std::string path = dir + "/physics_scene.json";
    {
        std::ofstream f(path);
        f << R"({ "scene": "P", "objects": [
            { "name": "Ground", "position": [0, -0.5, 0],
              "components": [ { "type": "BoxCollider", "size": [20, 1, 20] } ] },
            { "name": "Ball", "position": [0, 3, 0],
              "components": [ { "type": "Rigidbody", "mass": 2, "angularDrag": 0.1 },
                              { "type": "SphereCollider", "radius": 0.25, "center": [0, 0.25, 0] } ] },
            { "name": "Zone", "position": [0, 0.5, 0],
              "components": [ { "type": "MeshCollider", "mesh": "cylinder", "isTrigger": true },
                              { "type": "TriggerLog" } ] } ] })";
    }
    Engine e;
    Status loaded = e.System<SceneManager>().LoadFileAdditive(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    // Two seconds are simulated. A fall of 3 takes about 0.78 s, which leaves the ball time to
    // settle.
    e.StepFrames(100, kStep);
    SceneObject* ball = e.FindActive("Ball");
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->GetComponent<Rigidbody>()->mass, 2);
    EXPECT_NEAR(ball->node().position().y, 0.0f, 0.03f);  // sphere bottom on the ground
    // The zone lies in the ball's way, and being a trigger it lets the ball through to the ground.
    // The entry is logged once and not once per step.
    EXPECT_EQ(e.log().Count("Trigger enter Ball"), 1);
}

}  // namespace
}  // namespace gw
