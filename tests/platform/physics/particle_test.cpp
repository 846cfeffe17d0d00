/*
 * Checks ParticleSystem by stepping an engine and then reading the live particles, or counting the
 * events that Recorder components logged. MakeEmitter places an emitter whose rotation sets the
 * direction of the stream, and the test then sets rate, lifetime, spread and the like before it
 * steps. Gravity and spread are switched off where exact paths matter.
 */
#include <gtest/gtest.h>

#include "physics_test_util.h"
#include "platform/core/math.h"
#include "platform/physics/particle_system.h"

namespace gw {
namespace {

using testing::BoxSpec;
using testing::kStep;
using testing::MakeBox;
using testing::Recorder;

ParticleSystem* MakeEmitter(Engine& e, glm::vec3 at, glm::vec3 eulerDegrees) {
    SceneObject& o = e.CreateObject("Emitter");
    o.node().SetPosition(at);
    o.node().SetEulerAngles(eulerDegrees);
    return o.AddComponent<ParticleSystem>();
}

TEST(PhysicsParticleTest, EmitsAlongForwardBoundedByMaxParticles) {
    Engine e;
    ParticleSystem* p = MakeEmitter(e, {1, 2, 3}, {0, 90, 0});  // forward = +x
    p->rate = 100;
    p->maxParticles = 20;
    p->lifetime = 10;
    p->gravity = 0;
    p->spread = 0;
    // One second at this rate would emit 100 particles and none reaches its lifetime of 10, so the
    // count of 20 comes from the cap alone.
    e.StepFrames(50, kStep);
    EXPECT_EQ(p->particleCount(), 20);
    for (auto& q : p->particles()) {
        EXPECT_NEAR(q.position.y, 2, 1e-4f);
        EXPECT_NEAR(q.position.z, 3, 1e-3f);
        EXPECT_GT(q.position.x, 1);
        EXPECT_NEAR(q.velocity.x, p->speed, 1e-3f);
    }
    p->maxParticles = 5;  // lowering drops the oldest at once
    e.Step(kStep);
    EXPECT_EQ(p->particleCount(), 5);

    // With emission off, raising the cap must not bring new particles, and the five that are left
    // live on.
    p->emission = false;
    p->maxParticles = 100;
    e.StepFrames(10, kStep);
    EXPECT_EQ(p->particleCount(), 5);
    // The shorter lifetime applies to particles already in flight. These are older than 0.1 s by
    // now, so all of them go.
    p->lifetime = 0.1f;
    e.StepFrames(10, kStep);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST(PhysicsParticleTest, SpreadStaysInsideItsConeAndRunsRepeat) {
    auto run = [](std::vector<ParticleSystem::Particle>& out) {
        Engine e;
        ParticleSystem* p = MakeEmitter(e, {}, {});
        p->rate = 200;
        p->spread = 30;
        p->gravity = 0;
        e.StepFrames(20, kStep);
        out = p->particles();
    };
    std::vector<ParticleSystem::Particle> a, b;
    run(a);
    // Both runs use a fresh engine and equal settings. The positions must match exactly, so the
    // random directions have to repeat from one engine to the next.
    run(b);
    ASSERT_GT(a.size(), 50u);
    ASSERT_EQ(a.size(), b.size());
    float widest = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        // Without rotation forward is +z, so the z of the unit velocity is the cosine of the angle
        // to the axis. A spread of 30 is the full opening of the cone, which leaves 15 degrees to
        // either side.
        const float angle = std::acos(glm::normalize(a[i].velocity).z) * 180 / 3.14159265f;
        EXPECT_LE(angle, 15.0f + 1e-3f);
        widest = std::max(widest, angle);
    }
    EXPECT_GT(widest, 10.0f);  // it does spread
}

TEST(PhysicsParticleTest, HitReportsTheColliderObjectToBothSides) {
    Engine e;
    SceneObject& floor = MakeBox(e, "Floor", {.position = {0, -0.5f, 0}, .size = {10, 1, 10}});
    auto* floorLog = floor.AddComponent<Recorder>();
    // A trigger in the way and a body in the stream's path further on: the trigger is passed.
    MakeBox(e, "Mist", {.position = {0, 2, 0}, .size = {4, 1, 4}, .trigger = true});
    ParticleSystem* p = MakeEmitter(e, {0, 4, 0}, {90, 0, 0});  // forward = down
    p->collision = true;
    p->spread = 0;
    p->rate = 50;
    // The lifetime exceeds the 2 s that are simulated, so particles disappear by hitting something
    // and not by age.
    p->lifetime = 5;
    auto* emitterLog = p->object().AddComponent<Recorder>();
    e.StepFrames(100, kStep);

    const int hits = floorLog->Count("particle Emitter");
    // About 100 particles are emitted in 2 s and some 27 are still in the air at the end, which
    // leaves roughly 70 hits.
    EXPECT_GT(hits, 60);
    EXPECT_EQ(emitterLog->Count("particle Floor"), hits);
    EXPECT_EQ(emitterLog->Count("particle Mist"), 0);
    // The floor's log holds these hits and nothing else.
    EXPECT_EQ(floorLog->events.size(), static_cast<size_t>(hits));
    for (auto& q : p->particles()) EXPECT_GT(q.position.y, -1e-3f);  // none fell through
    // Live ones are those not yet down: emitted in the last 4 / (5 + g t) ~ 0.55 s.
    EXPECT_LT(p->particleCount(), 40);
}

}  // namespace
}  // namespace gw
