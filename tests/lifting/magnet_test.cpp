/*
 * Checks the pull a magnet puts on a rigid body: distance times factor times the smoothed frame
 * delta, directed at the magnet, and nothing from 10 units outward. Pull places the load at the
 * origin and the magnet where the test wants it. After a frame, pendingForce reads what that frame
 * left on the Bullet body, so it has to be called before the next step.
 */
#include "lifting/magnet.h"

#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/collider.h"
#include "platform/core/engine.h"
#include "platform/physics/world.h"
#include "platform/physics/rigidbody.h"

namespace gw {
namespace {

// A heavy floating load, so that the force of one frame hardly moves it, and a magnet above it.
// The force is read where the pull leaves it: pending on the Bullet body until the next step.
struct Pull {
    Engine engine;
    SceneObject* load = nullptr;
    SceneObject* magnetObject = nullptr;
    Magnet* magnet = nullptr;
    Rigidbody* body = nullptr;

    explicit Pull(glm::vec3 magnetAt) {
        magnetObject = &engine.CreateObject("Magnet");
        magnetObject->node().SetPosition(magnetAt);
        load = &engine.CreateObject("Steel");
        body = load->AddComponent<Rigidbody>();
        // Keeps the load at the origin, so the distance to the magnet stays the one the case
        // names.
        body->useGravity = false;
        body->mass = 1000;
        load->AddComponent<BoxCollider>();
        magnet = load->AddComponent<Magnet>();
        magnet->magnet = Ref<Node>(std::shared_ptr<Node>(magnetObject->shared_from_this(), &magnetObject->node()));
    }
    glm::vec3 pendingForce() {
        const btVector3 f = engine.System<PhysicsWorld>().BulletBody(*body)->getTotalForce();
        return {f.x(), f.y(), f.z()};
    }
};

TEST(Magnet, SpringForceInsideTheRangeOnly) {
    struct Case {
        const char* what;
        glm::vec3 magnetAt;
        glm::vec3 force;  // after one frame of 0.02 s, when the smoothed delta is 0.02
    };
    // The expected values rest on a factor of 10: 5 * 10 * 0.02 = 1.0, and 9.99 * 10 * 0.02 =
    // 1.998. The force grows with distance right up to the cutoff.
    const Case cases[] = {
        {"5 units: 50 x s toward the magnet", {0, 5, 0}, {0, 1.0f, 0}},
        {"3-4-5 off axis: the same size, along the line", {3, 0, -4}, {0.6f, 0, -0.8f}},
        {"just inside the range", {0, 0, 9.99f}, {0, 0, 1.998f}},
        {"exactly at the range: nothing", {0, 10, 0}, {0, 0, 0}},
        {"beyond the range: nothing", {0, -12, 0}, {0, 0, 0}},
    };
    for (const Case& k : cases) {
        Pull p(k.magnetAt);
        p.engine.Step(0.02f);
        // The fixture does not set rb, so the component must have found the body on its own
        // object.
        ASSERT_EQ(p.magnet->rb.get(), p.body) << k.what;
        const glm::vec3 f = p.pendingForce();
        EXPECT_NEAR(f.x, k.force.x, 1e-4) << k.what;
        EXPECT_NEAR(f.y, k.force.y, 1e-4) << k.what;
        EXPECT_NEAR(f.z, k.force.z, 1e-4) << k.what;
    }
}

TEST(Magnet, ScalesWithTheSmoothedFrameDeltaAndTheFactor) {
    Pull p({0, 5, 0});
    p.magnet->forceFactor = 20;
    p.engine.Step(0.02f);
    p.engine.Step(0.04f);
    // Smoothed: 0.02 + (0.04 - 0.02) * 0.2 = 0.024, not the frame's 0.04.
    const float s = p.engine.time().smoothDelta;
    ASSERT_NEAR(s, 0.024f, 1e-6);
    const glm::vec3 f = p.pendingForce();
    // Comes to 5 * 20 * 0.024 = 2.4; the first frame's force of 2 is no longer included.
    EXPECT_NEAR(f.y, 5 * 20 * s, 2e-3);
    EXPECT_NEAR(f.x, 0, 1e-5);
}

TEST(Magnet, NothingWithoutABodyOrAMagnet) {
    Pull p({0, 5, 0});
    p.magnet->magnet = nullptr;
    p.engine.Step(0.02f);
    EXPECT_EQ(p.pendingForce(), glm::vec3(0));

    Engine e;
    SceneObject& bare = e.CreateObject("Bare");
    auto* m = bare.AddComponent<Magnet>();
    // The object serves as its own magnet, so the missing body is the one thing that can stop the
    // pull.
    m->magnet = Ref<Node>(std::shared_ptr<Node>(bare.shared_from_this(), &bare.node()));
    e.Step(0.02f);
    EXPECT_FALSE(m->rb);
}

}  // namespace
}  // namespace gw
