#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "physics_test_util.h"
#include "platform/physics/rope.h"
#include "platform/physics/world.h"

namespace gw {
namespace {

using testing::BoxSpec;
using testing::kStep;
using testing::MakeBox;

// Crates tipped onto each other in a heap: one island of touching bodies.
std::vector<Rigidbody*> Heap(Engine& e, int count) {
    MakeBox(e, "Ground", {{0, -0.5f, 0}, {40, 1, 40}});
    std::vector<Rigidbody*> crates;
    for (int i = 0; i < count; ++i) {
        const float x = 1.05f * static_cast<float>(i % 4) + 0.2f * static_cast<float>(i / 4 % 2);
        const float y = 0.6f + 1.1f * static_cast<float>(i / 8);
        const float z = 1.05f * static_cast<float>(i / 4 % 2);
        SceneObject& c = MakeBox(e, "Crate", {{x, y, z}, {1, 1, 1}, true, false, true, 50});
        c.node().SetEulerAngles({7.0f * static_cast<float>(i % 3), 20.0f * static_cast<float>(i % 5), 0});
        crates.push_back(c.GetComponent<Rigidbody>());
    }
    return crates;
}

int Awake(const std::vector<Rigidbody*>& bodies) {
    int n = 0;
    for (Rigidbody* b : bodies) n += !b->isSleeping();
    return n;
}

TEST(PhysicsSleepTest, AHeapOfCratesComesToRestAndWakesWhenHit) {
    Engine e;
    std::vector<Rigidbody*> crates = Heap(e, 24);
    int steps = 0;
    while (Awake(crates) > 0 && steps < 400) {
        e.Step(kStep);
        ++steps;
    }
    EXPECT_EQ(Awake(crates), 0) << "the heap is still awake after " << steps * kStep << " s";
    EXPECT_LT(steps * kStep, 5.0f);
    const glm::vec3 rest = crates[5]->node().position();
    e.StepFrames(50, kStep);
    EXPECT_EQ(crates[5]->node().position(), rest);  // asleep: not moved at all

    // A box dropped on top wakes the island; it settles again afterwards.
    SceneObject& drop = MakeBox(e, "Drop", {{1.5f, 8, 0.5f}, {1, 1, 1}, true, false, true, 50});
    int woke = 0;
    for (int i = 0; i < 100 && woke == 0; ++i) {
        e.Step(kStep);
        woke = Awake(crates);
    }
    EXPECT_GT(woke, 0);
    crates.push_back(drop.GetComponent<Rigidbody>());
    for (int i = 0; i < 400 && Awake(crates) > 0; ++i) e.Step(kStep);
    EXPECT_EQ(Awake(crates), 0);
}

TEST(PhysicsSleepTest, AHookOnItsRopeKeepsSwingingWhileLoadsSleep) {
    Engine e;
    std::vector<Rigidbody*> crates = Heap(e, 8);
    SceneObject& top = e.CreateObject("Top");
    top.node().SetPosition({10, 12, 0});
    SceneObject& hook = e.CreateObject("Hook");
    hook.node().SetPosition({12.5f, 8, 0});  // off the plumb line: it swings
    auto* hb = hook.AddComponent<Rigidbody>();
    hb->mass = 20;
    hook.AddComponent<SphereCollider>()->radius = 0.2f;
    auto* rope = top.AddComponent<Rope>();
    rope->hook = hb->refAs<Rigidbody>();
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 400; ++i) {
        e.Step(kStep);
        if (i >= 300) {
            lowest = std::min(lowest, hook.node().position().x);
            highest = std::max(highest, hook.node().position().x);
        }
    }
    EXPECT_EQ(Awake(crates), 0);
    EXPECT_FALSE(hb->isSleeping());
    EXPECT_GT(highest - lowest, 1.0f) << "the hook stopped swinging";
}

TEST(PhysicsSleepTest, EachBodyHasItsOwnSleepThreshold) {
    // Two boxes drifting at 2 m/s in empty space: one may sleep below 5 m/s, the other keeps the
    // default. Moving, neither counts as settled; Bullet's rule alone decides.
    Engine e;
    SceneObject& plain = MakeBox(e, "Plain", {{0, 0, 0}, {1, 1, 1}, true, false, false});
    SceneObject& eager = MakeBox(e, "Eager", {{5, 0, 0}, {1, 1, 1}, true, false, false});
    auto* pb = plain.GetComponent<Rigidbody>();
    auto* eb = eager.GetComponent<Rigidbody>();
    eb->sleepThreshold = 5;
    pb->SetVelocity({0, 0, 2});
    eb->SetVelocity({0, 0, 2});
    e.StepFrames(150, kStep);  // 3 s: past Bullet's two seconds of being slow
    EXPECT_TRUE(eb->isSleeping());
    EXPECT_FALSE(pb->isSleeping());
    EXPECT_NEAR(pb->velocity().z, 2.0f, 1e-4f);
    EXPECT_GT(plain.node().position().z, 5.5f);
}

}  // namespace
}  // namespace gw
