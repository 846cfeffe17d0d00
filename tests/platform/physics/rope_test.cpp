/*
 * Hangs a heavy ball from a fixed point by a Rope and checks how the rope's extension is driven
 * and whether the ball follows it. Crane sets up the shared rig; a test asks for a new length with
 * SetTarget or Extend, steps the engine and compares the extension, which is the commanded length,
 * with the measured distance between the two objects. The two may differ only when the rope is
 * slack. The later tests move the top, put ground under the hook, add a second rope with a load,
 * and take the hook away.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_util.h"
#include "platform/physics/rope.h"

namespace gw {
namespace {

using testing::kStep;

SceneObject& MakeBall(Engine& e, const std::string& name, glm::vec3 at, float mass, float radius) {
    SceneObject& o = e.CreateObject(name);
    o.node().SetPosition(at);
    auto* rb = o.AddComponent<Rigidbody>();
    rb->mass = mass;
    o.AddComponent<SphereCollider>()->radius = radius;
    return o;
}

// Top at y 20 and hook at y 15, so the rope starts out 5 m long, inside its limits of 0.5 and 10.
// The engine comes first because the objects after it are created in it.
struct Crane {
    Engine e;
    SceneObject& top = e.CreateObject("Top");
    SceneObject& hook = MakeBall(e, "Hook", {0, 15, 0}, 100, 0.3f);
    Rope* rope = nullptr;
    Crane() {
        top.node().SetPosition({0, 20, 0});
        rope = top.AddComponent<Rope>();
        rope->length = 10;
        rope->minLength = 0.5f;
        // At 2 m/s and 0.02 s per step the extension may change by 0.04 m per step.
        rope->speed = 2;
        rope->hook = hook.GetComponent<Rigidbody>()->refAs<Rigidbody>();
    }
    // Measured between the nodes, independently of what the rope says about itself.
    float hookDistance() const { return glm::length(hook.node().position() - top.node().position()); }
};

TEST(PhysicsRopeTest, ExtensionIsDrivenToItsTargetWithoutOvershootAndClamped) {
    Crane c;
    c.e.StepFrames(100, kStep);
    EXPECT_TRUE(c.rope->attached());
    EXPECT_FLOAT_EQ(c.rope->extension(), 5.0f);  // the length it found
    EXPECT_NEAR(c.hookDistance(), 5.0f, 0.03f);

    struct Case {
        const char* name;
        float target;  // asked for with SetTarget, or NAN: Extend(by)
        float by;
        float expected;
    };
    // The cases run on one crane, each starting where the one before ended: 5 to 8, 10, 0.5, 2 and
    // back to 0.5. Extending by 1.5 therefore expects 0.5 + 1.5 = 2, and the -7 after it is cut
    // off at the minimum. Reordering them changes the expected values.
    const Case cases[] = {
        {"pay out", 8, 0, 8},
        {"beyond the length", 25, 0, 10},
        {"haul in below the minimum", 0, 0, 0.5f},
        {"extend by a length", NAN, 1.5f, 2.0f},
        {"retract by more than there is", NAN, -7, 0.5f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (std::isnan(k.target)) c.rope->Extend(k.by);
        else c.rope->SetTarget(k.target);
        // Read after the target was set and before any step.
        const float start = c.rope->extension();
        // Flips the signs so that the same checks serve for paying out and hauling in.
        const float dir = k.expected > start ? 1.0f : -1.0f;
        float last = start;
        // The longest way, 9.5 m from 10 to 0.5, takes about 238 steps; the rest lets the hook
        // settle before the distance is measured.
        for (int i = 0; i < 700; ++i) {
            c.e.Step(kStep);
            const float now = c.rope->extension();
            // Monotonic, at most speed * dt per step, never past the target.
            EXPECT_GE((now - last) * dir, 0.0f);
            EXPECT_LE(std::abs(now - last), 2 * kStep + 1e-5f);
            EXPECT_LE((now - k.expected) * dir, 1e-6f);
            last = now;
        }
        EXPECT_FLOAT_EQ(c.rope->extension(), k.expected);
        EXPECT_NEAR(c.hookDistance(), k.expected, 0.03f);
        EXPECT_NEAR(glm::length(c.rope->endPosition() - c.hook.node().position()), 0.0f, 0.03f);
    }
}

// With a winch acceleration the rate ramps up and down: the hook is never jerked, and the rope
// still stops exactly on its target.
TEST(PhysicsRopeTest, AcceleratedWinchStartsAndStopsSmoothly) {
    Crane c;
    c.rope->acceleration = 4;
    // One second for the rope to attach at 5 m and the hook to hang still, so that the rate can be
    // taken as 0 at the start.
    c.e.StepFrames(50, kStep);
    c.rope->SetTarget(9);
    float lastRate = 0, last = c.rope->extension();
    glm::vec3 p1 = c.hook.node().position(), p2 = p1;
    float worstJerk = 0;
    for (int i = 0; i < 300; ++i) {
        c.e.Step(kStep);
        const float rate = (c.rope->extension() - last) / kStep;
        // The rate may change by 4 * 0.02 = 0.08 m/s per step; the small extra absorbs rounding,
        // which the division by the step magnifies.
        EXPECT_LE(std::abs(rate - lastRate), 4 * kStep + 1e-3f) << "step " << i;
        EXPECT_LE(c.rope->extension(), 9.0f);
        const glm::vec3 p = c.hook.node().position();
        // The second difference of three successive positions is acceleration times the step
        // squared: 4 * 0.0004 = 0.0016 m for an ideal ramp, well under the 0.01 allowed. It starts
        // at step 2, when p1 and p2 both hold positions from this loop.
        if (i >= 2) worstJerk = std::max(worstJerk, glm::length(p - 2.0f * p1 + p2));
        p2 = p1;
        p1 = p;
        lastRate = rate;
        last = c.rope->extension();
    }
    EXPECT_FLOAT_EQ(c.rope->extension(), 9.0f);
    EXPECT_NEAR(c.hookDistance(), 9.0f, 0.03f);
    EXPECT_LT(worstJerk, 0.01f);
}

TEST(PhysicsRopeTest, HookFollowsAMovingTop) {
    Crane c;
    c.hook.GetComponent<Rigidbody>()->drag = 1;  // so that the swing dies down
    c.e.StepFrames(50, kStep);
    for (int i = 0; i < 100; ++i) {  // a trolley run of 2 m in 2 s
        // The top has no body; it is moved through its node, and the rope must pick up the new
        // anchor position in the next step.
        c.top.node().SetPosition(c.top.node().position() + glm::vec3(0.02f, 0, 0));
        c.e.Step(kStep);
    }
    c.e.StepFrames(1500, kStep);
    EXPECT_NEAR(c.hook.node().position().x, 2.0f, 0.05f);
    EXPECT_NEAR(c.hookDistance(), 5.0f, 0.03f);
}

TEST(PhysicsRopeTest, SlackRopeLetsTheHookRestOnTheGround) {
    Crane c;
    SceneObject& ground = c.e.CreateObject("Ground");
    ground.node().SetPosition({0, 11.5f, 0});
    ground.AddComponent<BoxCollider>()->size = {10, 1, 10};  // top at 12
    // Fully paid out the hook would hang at y 10, below the ground's top at 12. It stops with its
    // centre one radius higher, at 12.3, only 7.7 m from the top, so the rope stays slack.
    c.rope->SetTarget(10);
    c.e.StepFrames(300, kStep);
    EXPECT_FLOAT_EQ(c.rope->extension(), 10.0f);
    EXPECT_NEAR(c.hook.node().position().y, 12.3f, 0.03f);  // sitting on the ground, not pulled in
}

// The hook carries a load ten times its mass on a second rope (anchored on the hook body) and
// is raised and lowered, then hangs for the rest of ten simulated minutes.
TEST(PhysicsRopeTest, TenTimesHeavierLoadStaysStableForTenMinutes) {
    Crane c;
    // 2 m below the hook, which the sling takes as its length. The sling gets no target, so it
    // should still measure 2 m at the end.
    SceneObject& load = MakeBall(c.e, "Load", {0, 13, 0}, 1000, 0.5f);
    auto* sling = c.hook.AddComponent<Rope>();
    sling->length = 3;
    sling->minLength = 1;
    sling->hook = load.GetComponent<Rigidbody>()->refAs<Rigidbody>();
    const int steps = 30000;
    for (int i = 0; i < steps; ++i) {
        // The moves of 4, 7 and 4 m take 100, 175 and 100 steps at 2 m/s, so each is over well
        // before the next begins.
        if (i == 500) c.rope->SetTarget(9);
        if (i == 2000) c.rope->SetTarget(2);
        if (i == 4000) c.rope->SetTarget(6);
        c.e.Step(kStep);
        // A sample every 20 simulated seconds ends the test early if the ropes blow up, instead of
        // stepping on with useless values.
        if (i % 1000 == 0) {
            const glm::vec3 p = load.node().position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "step " << i;
            ASSERT_LT(glm::length(load.GetComponent<Rigidbody>()->velocity()), 20.0f) << "step " << i;
        }
    }
    EXPECT_FLOAT_EQ(c.rope->extension(), 6.0f);
    EXPECT_NEAR(c.hookDistance(), 6.0f, 0.05f);
    EXPECT_NEAR(glm::length(load.node().position() - c.hook.node().position()), 2.0f, 0.05f);
    EXPECT_NEAR(load.node().position().x, 0.0f, 0.05f);
    // The top at 20, less 6 m of rope and 2 m of sling, gives 12.
    EXPECT_NEAR(load.node().position().y, 20 - 6 - 2, 0.08f);
    EXPECT_LT(glm::length(load.GetComponent<Rigidbody>()->velocity()), 0.05f);
}

TEST(PhysicsRopeTest, LosingTheHookDropsTheRopeAndAReturningHookIsCaughtAgain) {
    Crane c;
    c.e.StepFrames(10, kStep);
    ASSERT_TRUE(c.rope->attached());
    c.hook.SetActive(false);
    c.e.StepFrames(2, kStep);
    EXPECT_FALSE(c.rope->attached());
    c.hook.SetActive(true);
    // A single step must be enough to attach again, with no call on the rope itself.
    c.e.Step(kStep);
    EXPECT_TRUE(c.rope->attached());
    c.e.StepFrames(100, kStep);
    // The hook comes back where it vanished, about 5 m down, and has to be held at that length
    // again.
    EXPECT_NEAR(c.hookDistance(), 5.0f, 0.03f);
}

}  // namespace
}  // namespace gw
