/*
 * Walks a CharacterMover over small courses of boxes and checks where it ends up and whether it
 * counts as grounded. Course holds the engine, a ground whose top is y = 0, and the mover. A test
 * adds its obstacles and calls Walk, with a zero direction where the mover should only settle. The
 * expected positions follow from the capsule, whose centre is 1 above its feet and whose side is
 * 0.5 from its axis.
 */
#include <gtest/gtest.h>

#include "physics_test_util.h"
#include "platform/physics/character_mover.h"
#include "platform/core/math.h"

namespace gw {
namespace {

using testing::BoxSpec;
using testing::kStep;
using testing::MakeBox;
using testing::Recorder;

struct Course {
    Engine e;
    CharacterMover* mover = nullptr;
    Course() {
        MakeBox(e, "Ground", {.position = {0, -0.5f, 0}, .size = {100, 1, 100}});
        SceneObject& m = e.CreateObject("Walker");
        m.node().SetPosition({0, 1.2f, 0});  // capsule centre; height 2, so its feet are 0.2 up
        mover = m.AddComponent<CharacterMover>();
    }
    glm::vec3 at() const { return mover->node().position(); }
    // Walks at 4 m/s along dir under gravity, a physics step at a time.
    void Walk(glm::vec3 dir, int steps) {
        for (int i = 0; i < steps; ++i) {
            // Move takes a displacement, hence the factor kStep. The downward speed is a constant
            // 0.981 m/s and does not build up as in a real fall: 20 steps lower the mover by at
            // most 0.39, enough for the 0.2 it starts above the ground.
            mover->Move((dir * 4.0f + glm::vec3(0, -9.81f, 0) * 0.1f) * kStep);
            e.Step(kStep);
        }
    }
    void Slope(float degrees, float x) {
        SceneObject& s = MakeBox(e, "Slope", {.position = {x, 0, 0}, .size = {8, 0.2f, 4}});
        s.node().SetEulerAngles({0, 0, degrees});  // rises toward +x
        e.Step(kStep);
    }
};

TEST(PhysicsCharacterTest, FallsToTheGroundAndStandsThere) {
    Course c;
    EXPECT_FALSE(c.mover->isGrounded());
    c.Walk({}, 20);
    EXPECT_TRUE(c.mover->isGrounded());
    EXPECT_NEAR(c.at().y, 1.0f, 0.03f);
}

TEST(PhysicsCharacterTest, StopsAtWallsAndSlidesAlongThem) {
    Course c;
    MakeBox(c.e, "Wall", {.position = {3, 1, 0}, .size = {1, 2, 20}});  // face at x = 2.5
    c.Walk({}, 10);
    // Sixty steps of 0.08 would reach x = 4.8, so only the wall can hold the mover one radius
    // short of its face.
    c.Walk({1, 0, 0}, 60);
    EXPECT_NEAR(c.at().x, 2.5f - 0.5f, 0.05f);
    EXPECT_LE(c.at().x, 2.0f);
    c.Walk(glm::normalize(glm::vec3(1, 0, 1)), 50);  // into the wall at 45 degrees: slides along
    EXPECT_LE(c.at().x, 2.0f);
    EXPECT_NEAR(c.at().z, 4.0f * 0.7071f, 0.1f);  // what is left of the speed along the wall
    EXPECT_NEAR(c.at().y, 1.0f, 0.05f);
}

TEST(PhysicsCharacterTest, StepsAndSlopesUpToTheirLimits) {
    // A kerb whose face is at x = 2, or a slope that leaves the ground at about x = 4.4.
    struct Case {
        const char* name;
        float stepHeight;  // 0: a slope
        float slope;
        bool climbs;
    };
    // The mover keeps its default limits and the cases bracket them: the step limit lies between
    // 0.25 and 0.5, the slope limit between 30 and 60 degrees.
    const Case cases[] = {
        {"low kerb", 0.25f, 0, true},
        {"high kerb", 0.5f, 0, false},
        {"gentle slope", 0, 30, true},
        {"steep slope", 0, 60, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Course c;
        if (k.stepHeight > 0) MakeBox(c.e, "Kerb", {.position = {12, k.stepHeight / 2, 0}, .size = {20, k.stepHeight, 20}});
        else c.Slope(k.slope, 4.5f);
        c.Walk({}, 10);
        // A hundred steps cover 8 m on open ground, so ending short of the obstacle's foot means
        // it was blocked. On top of the low kerb the centre stands at about 1.25, hence the height
        // check against 1.2.
        c.Walk({1, 0, 0}, 100);
        const float foot = k.stepHeight > 0 ? 2.0f : 4.4f;
        if (k.climbs) {
            EXPECT_GT(c.at().x, foot + 0.5f);
            EXPECT_GT(c.at().y, 1.2f);
        } else {
            EXPECT_LT(c.at().x, foot);
            EXPECT_LT(c.at().y, 1.1f);
        }
    }
}

TEST(PhysicsCharacterTest, WalkingDownStepsKeepsTheGround) {
    Course c;
    MakeBox(c.e, "Stair", {.position = {-4, 0.1f, 0}, .size = {8, 0.2f, 4}});
    c.mover->node().SetPosition({-4, 1.3f, 0});
    c.Walk({}, 10);
    ASSERT_TRUE(c.mover->isGrounded());
    int airborne = 0;
    // Eighty steps of 0.08 lead from x = -4 to about 2.4, over the stair's edge at x = 0.
    // Grounding is checked after each single step, since a short loss at the edge would not show
    // at the end. Walk itself lowers the mover by only about 0.02 a step, far less than the drop
    // of 0.2.
    for (int i = 0; i < 80; ++i) {
        c.Walk({1, 0, 0}, 1);
        airborne += !c.mover->isGrounded();
    }
    EXPECT_EQ(airborne, 0);
    EXPECT_NEAR(c.at().y, 1.0f, 0.05f);
}

TEST(PhysicsCharacterTest, TriggersReportTheMover) {
    Course c;
    SceneObject& zone = MakeBox(c.e, "Zone", {.position = {4, 1, 0}, .size = {2, 2, 2}, .trigger = true});
    auto* log = zone.AddComponent<Recorder>();
    // The walk covers 8 m and the zone spans x = 3 to 5, so the mover passes right through and
    // must be reported once on each side.
    c.Walk({1, 0, 0}, 100);
    EXPECT_EQ(log->Count("enter Walker"), 1);
    EXPECT_EQ(log->Count("exit Walker"), 1);
}

}  // namespace
}  // namespace gw
