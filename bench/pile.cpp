// A pile of 5,000 crates (the game's crate prefab) dropped onto the ground and left to settle, ours
// against plain Bullet with the same boxes, masses, damping, sleep thresholds and rule for bodies at
// rest (bench/resting_rule.h). Both run 10 s of game time at 50 Hz; the plain run reads back the
// poses of its awake boxes every step, the least a game must do. Prints the seconds of game time until every crate sleeps in each run,
// "awake_overhead_ratio X" (ours / plain over the first 2 s, while every crate of both piles is
// awake: the cost of our layer per awake body) and, last, "overhead_ratio X" (ours / plain over
// the whole 10 s, sleeping included); thread CPU time, the best of two whole runs each and of five
// for the awake part.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench_util.h"
#include "resting_rule.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/physics/world.h"
#include "platform/services/scene_manager.h"

namespace {

constexpr int kCrates = 5000;
constexpr int kAcross = 50, kDeep = 50;  // crates per layer: 2,500, two layers
constexpr float kSpacing = 1.1f, kLayerHeight = 1.08f;
constexpr float kDt = 0.02f;
constexpr int kSteps = 500;  // 10 s
constexpr int kAwakeSteps = 100;  // 2 s: the pile settles but no crate may sleep yet
constexpr float kMass = 50;  // as in the prefab

struct Placement {
    float x, y, z, ax, ay, az;
};

// A heap two crates deep, each crate a little apart from its neighbours and turned a little, let
// fall 30 cm: they come to lean on each other as one touching island.
std::vector<Placement> Placements() {
    std::vector<Placement> out;
    uint32_t seed = 12345;
    auto rnd = [&seed] {  // in [-1, 1)
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 23) - 1.0f;
    };
    for (int i = 0; i < kCrates; ++i) {
        const int layer = i / (kAcross * kDeep), cell = i % (kAcross * kDeep);
        Placement p;
        p.x = (static_cast<float>(cell % kAcross) - kAcross / 2.0f) * kSpacing + 0.02f * rnd();
        p.z = (static_cast<float>(cell / kAcross) - kDeep / 2.0f) * kSpacing + 0.02f * rnd();
        p.y = 0.8f + kLayerHeight * static_cast<float>(layer);
        p.ax = 1.5f * rnd();
        p.ay = 2 * rnd();
        p.az = 1.5f * rnd();
        out.push_back(p);
    }
    return out;
}

std::string SceneText(const std::vector<Placement>& at) {
    std::string s = R"({"scene": "Pile", "objects": [)"
                    R"({"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]})";
    for (const Placement& p : at)
        s += R"(, {"name": "Crate", "prefab": "prefabs/crate.json", "position": )" + bench::Vec(p.x, p.y, p.z) +
             R"(, "euler": )" + bench::Vec(p.ax, p.ay, p.az) + "}";
    return s + "]}";
}

bool Dynamic(const btCollisionObject* o) {
    const btRigidBody* rb = btRigidBody::upcast(o);
    return rb && !rb->isStaticOrKinematicObject();
}

int Awake(btCollisionWorld& w) {
    int n = 0;
    for (int i = 0; i < w.getNumCollisionObjects(); ++i) {
        const btCollisionObject* o = w.getCollisionObjectArray()[i];
        n += Dynamic(o) && o->isActive();
    }
    return n;
}

struct Outcome {
    double ms = 1e300;
    double awakeMs = 1e300;  // the first kAwakeSteps steps
    int awakeAfterThem = 0;
    double asleepAt = -1;  // seconds of game time; -1: never
    int awakeAtEnd = 0;
};

// --- ours -------------------------------------------------------------------------------------

struct Thresholds {
    float linear = 0, angular = 0;
};

Outcome RunOurs(const std::string& file, Thresholds* seen, int steps) {
    gw::Engine e;
    e.dataRoot = bench::DataRoot();
    e.time().fixedDeltaTime = kDt;
    auto& scenes = e.System<gw::SceneManager>();
    if (!scenes.SetBuild({file}) || !scenes.LoadNow(0)) {
        std::printf("pile: the scene did not load: %s\n", scenes.lastError().c_str());
        std::exit(1);
    }
    e.Step(0);  // Start handlers
    btDiscreteDynamicsWorld& w = e.System<gw::PhysicsWorld>().bullet();
    (void)e.System<gw::PhysicsWorld>().Raycast({0, 100, 0}, {0, -1, 0});  // the bodies go into Bullet
    if (seen)
        for (int i = 0; i < w.getNumCollisionObjects(); ++i)
            if (auto* rb = btRigidBody::upcast(w.getCollisionObjectArray()[i]); rb && Dynamic(rb)) {
                seen->linear = rb->getLinearSleepingThreshold();
                seen->angular = rb->getAngularSleepingThreshold();
                break;
            }
    Outcome o;
    const double t0 = bench::ThreadMs();
    for (int s = 1; s <= steps; ++s) {
        e.Step(kDt);
        if (s == kAwakeSteps) {
            o.awakeMs = bench::ThreadMs() - t0;
            o.awakeAfterThem = Awake(w);
        }
        if (o.asleepAt < 0 && Awake(w) == 0) o.asleepAt = s * kDt;
    }
    if (steps < kSteps) return o;  // the awake part alone
    o.ms = bench::ThreadMs() - t0;
    o.awakeAtEnd = Awake(w);
    return o;
}

// --- plain Bullet -----------------------------------------------------------------------------

struct Plain : bench::PlainBullet {
    btBoxShape groundShape{btVector3(100, 0.5f, 100)};
    btBoxShape crateShape{btVector3(0.5f, 0.5f, 0.5f)};
    btCollisionObject ground;
    std::vector<std::unique_ptr<btRigidBody>> crates;
    std::vector<btTransform> poses;
    bench::RestingRule rest{static_cast<size_t>(kCrates)};

    Plain(const std::vector<Placement>& at, Thresholds sleep) {
        groundShape.setMargin(0.04f);
        crateShape.setMargin(0.04f);
        ground.setCollisionShape(&groundShape);
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(&ground, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::DefaultFilter);
        btVector3 inertia;
        crateShape.calculateLocalInertia(kMass, inertia);
        for (const Placement& p : at) {
            auto b = std::make_unique<btRigidBody>(kMass, nullptr, &crateShape, inertia);
            const glm::quat r = gw::EulerToQuat({p.ax, p.ay, p.az});
            const btQuaternion q(r.x, r.y, r.z, r.w);
            b->setWorldTransform(btTransform(q, btVector3(p.x, p.y, p.z)));
            b->setInterpolationWorldTransform(b->getWorldTransform());
            b->setDamping(0, 1 - std::exp(-0.05f));
            b->setSleepingThresholds(sleep.linear, sleep.angular);
            world.addRigidBody(b.get());
            crates.push_back(std::move(b));
        }
        poses.resize(crates.size());
    }
    ~Plain() {
        for (auto& b : crates) world.removeRigidBody(b.get());
        world.removeCollisionObject(&ground);
    }
};

Outcome RunPlain(const std::vector<Placement>& at, Thresholds sleep, int steps) {
    Plain p(at, sleep);
    Outcome o;
    const double t0 = bench::ThreadMs();
    for (int s = 1; s <= steps; ++s) {
        p.world.stepSimulation(kDt, 0, kDt);
        for (size_t i = 0; i < p.crates.size(); ++i) {
            p.rest.Settle(i, *p.crates[i], kDt);
            if (p.crates[i]->isActive()) p.poses[i] = p.crates[i]->getWorldTransform();
        }
        if (s == kAwakeSteps) {
            o.awakeMs = bench::ThreadMs() - t0;
            o.awakeAfterThem = Awake(p.world);
        }
        if (o.asleepAt < 0 && Awake(p.world) == 0) o.asleepAt = s * kDt;
    }
    if (steps < kSteps) return o;
    o.ms = bench::ThreadMs() - t0;
    o.awakeAtEnd = Awake(p.world);
    return o;
}

// The best of each timing on its own: the machine may have been busy during one part of a run.
void KeepBest(Outcome& best, const Outcome& o) {
    if (o.ms < best.ms) {
        best.ms = o.ms;
        best.asleepAt = o.asleepAt;
        best.awakeAtEnd = o.awakeAtEnd;
    }
    if (o.awakeMs < best.awakeMs) {
        best.awakeMs = o.awakeMs;
        best.awakeAfterThem = o.awakeAfterThem;
    }
}

void Print(const char* who, const Outcome& o) {
    std::printf("%s_awake_ms %.1f (the first %d steps, awake after them %d)\n", who, o.awakeMs, kAwakeSteps,
                o.awakeAfterThem);
    if (o.asleepAt >= 0) std::printf("%s_ms %.1f (asleep after %.2f s, awake at end %d)\n", who, o.ms, o.asleepAt, o.awakeAtEnd);
    else std::printf("%s_ms %.1f (never asleep, awake at end %d)\n", who, o.ms, o.awakeAtEnd);
}

}  // namespace

int main() {
    const std::vector<Placement> at = Placements();
    bench::TempDir dir;
    const std::string file = dir.Write("pile.json", SceneText(at));
    Thresholds sleep;
    Outcome ours, plain;
    for (int round = 0; round < 2; ++round) {  // the best of two, alternating: the machine may be busy
        KeepBest(ours, RunOurs(file, round == 0 ? &sleep : nullptr, kSteps));
        KeepBest(plain, RunPlain(at, sleep, kSteps));
    }
    for (int round = 0; round < 3; ++round) {  // the awake part is short: best of five for a steady figure
        KeepBest(ours, RunOurs(file, nullptr, kAwakeSteps));
        KeepBest(plain, RunPlain(at, sleep, kAwakeSteps));
    }
    std::printf("crates %d, %d steps of %.0f ms, sleep thresholds %.2f m/s, %.2f rad/s\n", kCrates, kSteps, kDt * 1e3,
                sleep.linear, sleep.angular);
    Print("plain", plain);
    Print("ours", ours);
    std::printf("pile_asleep_s %.2f\n", ours.asleepAt >= 0 ? ours.asleepAt : 1e9);
    std::printf("awake_overhead_ratio %.3f\n", ours.awakeMs / plain.awakeMs);
    std::printf("overhead_ratio %.3f\n", ours.ms / plain.ms);
    return 0;
}
