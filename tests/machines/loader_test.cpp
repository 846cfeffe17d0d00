/*
 * Checks a tipping body that turns its door with it and sets the amount of sand from the tilt.
 * Each physics step tests the body's angle, moves it by 0.4 degrees, towards -40 for StateBody 1
 * or back towards 0 for StateBody 0, and turns the door by twice as much. While tipping, the
 * tested angle also sets the particle count. Start clears StateBody, so tests that tip run one
 * step before setting it. That step already raises a lowered body, so a test that needs an exact
 * angle writes it again.
 */
#include "machines/loader.h"

#include <gtest/gtest.h>

#include "machine_test_support.h"
#include "platform/physics/particle_system.h"

namespace gw {
namespace {

using test::kStep;
using test::Signed;

// Body limits [-40, 0] on z; the door starts level with the body.
struct Tipper {
    Engine engine;
    Loader* c = nullptr;
    Ref<Node> body, door;
    ParticleSystem* sand = nullptr;
    Tipper(float bodyStart, bool sandActive = false) {
        SceneObject& root = engine.CreateObject("Loader");
        body = test::MakeJoint(engine, root, "Body", {0, 0, bodyStart});
        door = test::MakeJoint(engine, *body->object(), "Door", {0, 0, 0});
        SceneObject& sandObject = engine.CreateObject("Sand");
        sandObject.SetParent(body->object(), false);
        sand = sandObject.AddComponent<ParticleSystem>();
        // No case that sets a count expects 7, so reading 7 back means that the count was left
        // alone.
        sand->maxParticles = 7;
        sandObject.SetActive(sandActive);
        c = root.AddComponent<Loader>();
        c->body = body;
        c->door = door;
        c->sandParticles = sand->refAs<ParticleSystem>();
        c->minBody = -40;
        c->maxBody = 0;
    }
    bool sandShown() const { return sand->object().activeSelf(); }
};

TEST(Loader, SandCountFollowsTheTiltAndShowsAbove50) {
    struct Case {
        float angle;
        bool wasActive;
        int count;
        bool active;
    };
    const Case cases[] = {
        {-2.0f, true, 50, false},   // 5 % of the full tilt: not yet pouring
        {-2.2f, false, 55, true},
        {-2.04f, false, 51, true},
        {-40.0f, false, 1000, true},
        {-20.0f, true, 500, true},
        {0.0f, true, 7, true},      // level or raised: the effect stays as it was
        {0.0f, false, 7, false},
        {3.0f, true, 7, true},
    };
    for (Case k : cases) {
        Tipper t(0, k.wasActive);
        t.c->PercentageParticle(k.angle);
        EXPECT_EQ(t.sand->maxParticles, k.count) << k.angle;
        EXPECT_EQ(t.sandShown(), k.active) << k.angle;
        if (k.angle < 0) {
            EXPECT_FLOAT_EQ(t.c->percentage, k.angle / -40.0f) << k.angle;
        }
    }
}

// From -2.0 the step ends at -2.4, which would give 60 and show the sand. Getting 50 and hidden
// sand proves that the angle before the step was used.
TEST(Loader, TippingStepUsesTheAngleTestedBeforeTheStep) {
    struct Case {
        float start;
        int count;
        bool active;
    };
    for (Case k : {Case{-2.0f, 50, false}, {-2.2f, 55, true}}) {
        Tipper t(k.start);
        t.engine.Step(kStep);  // Start resets StateBody to 0, so tip from the next step
        t.body->SetLocalEulerAngles({0, 0, k.start});
        t.c->StateBody = 1;
        t.engine.Step(kStep);
        EXPECT_NEAR(t.c->angle, k.start, 1e-4) << k.start;
        EXPECT_NEAR(Signed(t.body, 2), k.start - 0.4f, 1e-4) << k.start;
        EXPECT_EQ(t.sand->maxParticles, k.count) << k.start;
        EXPECT_EQ(t.sandShown(), k.active) << k.start;
    }
}

TEST(Loader, StartResetsTheInputAndTheBodyRisesToItsMaximum) {
    Tipper t(-10);
    t.c->StateBody = 1;  // level data cannot start it tipped
    t.engine.Step(kStep);
    EXPECT_EQ(t.c->StateBody, 0);
    EXPECT_EQ(t.c->vec, glm::vec3(0, 0, 0.4f));
    EXPECT_NEAR(Signed(t.body, 2), -9.6f, 1e-4);
    EXPECT_NEAR(Signed(t.door, 2), 0.8f, 1e-4);
    // Rising 10 degrees at 0.4 a step takes about 25 steps, so 100 are plenty. Rounding may leave
    // the body just under 0 and allow one more step, hence the range from 0 up to 0.4.
    t.engine.StepFrames(100, kStep);
    EXPECT_GE(Signed(t.body, 2), 0);
    EXPECT_LT(Signed(t.body, 2), 0.4f);
    EXPECT_NEAR(Signed(t.door, 2), 2 * (Signed(t.body, 2) + 10), 1e-3) << "the door turns at twice the body's step";
}

TEST(Loader, TippingRunsToTheFullTiltWithTheSandGrowing) {
    Tipper t(0);
    t.engine.Step(kStep);
    t.c->StateBody = 1;
    int last = -1;
    // The full tilt takes about 100 steps of 0.4, so the last ones run against the limit and are
    // refused.
    for (int i = 0; i < 120; ++i) {
        float before = Signed(t.body, 2);
        t.engine.Step(kStep);
        bool moved = Signed(t.body, 2) != before;  // a refused step at the limit leaves the sand alone
        // The first tipping step tests an angle of 0, which leaves the sand untouched, so there is
        // no count to compare yet.
        if (moved && t.c->angle < 0) {
            int expected = static_cast<int>(t.c->angle / -40.0f * 1000.0f);
            ASSERT_EQ(t.sand->maxParticles, expected) << i;
            ASSERT_EQ(t.sandShown(), expected > 50) << i;
            ASSERT_GE(expected, last) << i;
            last = expected;
        }
    }
    EXPECT_LE(Signed(t.body, 2), -40);
    EXPECT_GT(Signed(t.body, 2), -40.4f);
    // The last step allowed starts at about -39.6, and -39.6 / -40 * 1000 is 990, so the count
    // need not reach 1000.
    EXPECT_GE(last, 990);
    EXPECT_TRUE(t.sandShown());
    EXPECT_NEAR(Signed(t.door, 2), 2 * Signed(t.body, 2), 1e-3);
}

// A refused step must change nothing else. The door's 5 degrees and the count of 321 do not match
// a body at -40, so any update would show.
TEST(Loader, AtItsLimitTheBodyHoldsAndTheSandKeepsItsState) {
    Tipper t(-40, true);
    t.engine.Step(kStep);
    // The first step ran with StateBody 0 and raised the body to about -39.6, so both joints are
    // set again before tipping.
    t.body->SetLocalEulerAngles({0, 0, -40});
    t.door->SetLocalEulerAngles({0, 0, 5});
    t.sand->maxParticles = 321;
    t.c->StateBody = 1;
    t.engine.StepFrames(3, kStep);
    EXPECT_NEAR(Signed(t.body, 2), -40, 1e-4);
    EXPECT_NEAR(Signed(t.door, 2), 5, 1e-4);
    EXPECT_EQ(t.sand->maxParticles, 321);
    EXPECT_TRUE(t.sandShown());
}

TEST(Loader, OtherInputsHoldTheBody) {
    Tipper t(-12);
    t.engine.Step(kStep);
    // Well inside both limits, so the body could move either way, and only the input value 2 can
    // be what holds it.
    t.body->SetLocalEulerAngles({0, 0, -12});
    t.c->StateBody = 2;
    t.engine.StepFrames(3, kStep);
    EXPECT_NEAR(Signed(t.body, 2), -12, 1e-4);
}

}  // namespace
}  // namespace gw
