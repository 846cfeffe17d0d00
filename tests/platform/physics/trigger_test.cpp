/*
 * Puts trigger volumes and solid boxes in each other's way and compares the events their Recorder
 * components log with the expected list. Events are strings such as "enter Mover"; Take hands out
 * those since the last Take, while Count still covers the whole run. The engine sends them during
 * a step, or at once when an object leaves the world, so the tests step, take and compare. Order
 * and number matter as much as content: one enter, a stay for each further step inside, one exit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_util.h"
#include "platform/physics/world.h"

namespace gw {
namespace {

using testing::BoxSpec;
using testing::kStep;
using testing::MakeBox;
using testing::Recorder;

// A 0.5 m box crossing a 2 m trigger at 0.1 m per step. Bullet finds overlaps at the poses the
// step starts from, so step k reports what the poses before it show.
TEST(PhysicsTriggerTest, CrossingGivesOneEnterOneStayPerStepInsideAndOneExit) {
    Engine e;
    SceneObject& zone = MakeBox(e, "Zone", {.size = glm::vec3(2.0f), .trigger = true});
    auto* zoneLog = zone.AddComponent<Recorder>();
    // The two touch while the centres are less than 1 + 0.25 = 1.25 apart. Starting at -3.03 gives
    // poses of -1.33, -1.23 and later 1.17, 1.27, so none falls on the limit, where rounding would
    // decide.
    SceneObject& mover = MakeBox(e, "Mover", {.position = {-3.03f, 0, 0}, .size = glm::vec3(0.5f), .body = true, .gravity = false});
    auto* moverLog = mover.AddComponent<Recorder>();
    mover.GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});

    int insideSteps = 0;
    bool wasInside = false;
    for (int k = 0; k < 70; ++k) {
        // Must be read before the step, because the events of this step belong to the pose it
        // starts from.
        const bool inside = std::abs(mover.node().position().x) < 1.25f;
        e.Step(kStep);
        // Taken after each step, so an event that is early, late or doubled fails at the step
        // where it happens.
        auto got = zoneLog->Take();
        std::vector<std::string> want;
        if (inside && !wasInside) want = {"enter Mover"};
        else if (inside) want = {"stay Mover"};
        else if (wasInside) want = {"exit Mover"};
        EXPECT_EQ(got, want) << "step " << k << " x " << mover.node().position().x;
        insideSteps += inside;
        wasInside = inside;
    }
    // By the numbers there are 25 steps inside, from x -1.23 to 1.17. The check makes sure that
    // the crossing really took place.
    EXPECT_GT(insideSteps, 20);
    EXPECT_EQ(zoneLog->Count("enter Mover"), 1);
    EXPECT_EQ(zoneLog->Count("exit Mover"), 1);
    // The first step inside brings the enter, the others a stay: 25 steps give 24 stays.
    EXPECT_EQ(zoneLog->Count("stay Mover"), insideSteps - 1);
    // The other side hears the same story.
    EXPECT_EQ(moverLog->Count("enter Zone"), 1);
    EXPECT_EQ(moverLog->Count("stay Zone"), insideSteps - 1);
    EXPECT_EQ(moverLog->Count("exit Zone"), 1);
}

TEST(PhysicsTriggerTest, RestingSleepingBodyKeepsStaying) {
    Engine e;
    MakeBox(e, "Ground", {.position = {0, -0.5f, 0}, .size = {20, 1, 20}});
    // Reaches from y -0.5 to 2.5, so the box is inside from its start at y 1 to its rest at 0.5.
    // It also overlaps the ground, which must not show up in the log.
    SceneObject& zone = MakeBox(e, "Zone", {.position = {0, 1, 0}, .size = glm::vec3(3.0f), .trigger = true});
    auto* log = zone.AddComponent<Recorder>();
    SceneObject& box = MakeBox(e, "Box", {.position = {0, 1, 0}, .body = true});
    auto* rb = box.GetComponent<Rigidbody>();

    e.StepFrames(300, kStep);  // six seconds: settled and asleep
    EXPECT_TRUE(rb->isSleeping());
    EXPECT_NEAR(box.node().position().y, 0.5f, 0.02f);
    EXPECT_EQ(log->Count("enter Box"), 1);
    // Throws away the events of the settling phase, so that the next Take holds just the 100 steps
    // that follow.
    log->Take();
    e.StepFrames(100, kStep);
    // A sleeping body must keep its pair alive and get one stay per step; the list would also show
    // a second enter or any event from the ground.
    EXPECT_EQ(log->Take(), std::vector<std::string>(100, "stay Box"));
}

TEST(PhysicsTriggerTest, FirstContactComesOnceWithTheOtherSideAndImpactSpeed) {
    Engine e;
    SceneObject& ground = MakeBox(e, "Ground", {.position = {0, -0.5f, 0}, .size = {20, 1, 20}});
    auto* groundLog = ground.AddComponent<Recorder>();
    SceneObject& box = MakeBox(e, "Box", {.position = {0, 2.5f, 0}, .body = true});
    auto* boxLog = box.AddComponent<Recorder>();

    // The fall takes about 0.64 s, so for most of the six seconds the box lies on the ground. That
    // lasting contact must not be reported again.
    e.StepFrames(300, kStep);
    ASSERT_EQ(boxLog->Count("collision Ground"), 1);
    EXPECT_EQ(groundLog->Count("collision Box"), 1);
    // Solid against solid gives the collision alone, with no trigger events beside it.
    EXPECT_EQ(boxLog->events.size(), 1u);

    const Collision& c = boxLog->collisions[0];
    EXPECT_EQ(c.object, &ground);
    // The ground has no body, so the box gets a null rigidbody and must rely on object and
    // collider.
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.collider, ground.GetComponent<Collider>());
    ASSERT_FALSE(c.contacts.empty());
    for (auto& p : c.contacts) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // from the ground toward the box
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
    }
    // Fallen 2 m: about sqrt(2 g h) = 6.3 m/s closing speed.
    EXPECT_NEAR(c.relativeVelocity.y, -6.3f, 0.4f);
    // The same impact seen from the ground. Velocity is the receiver's minus the other's, so 0 -
    // (-6.3) = 6.3 here against -6.3 for the box; the normal points toward the receiver and is
    // turned round as well.
    const Collision& g = groundLog->collisions[0];
    EXPECT_EQ(g.object, &box);
    EXPECT_EQ(g.rigidbody, box.GetComponent<Rigidbody>());
    EXPECT_NEAR(g.relativeVelocity.y, 6.3f, 0.4f);
    EXPECT_NEAR(g.contacts[0].normal.y, -1.0f, 1e-3f);
}

// Leaving the world while inside sends the exit at once, to the other side.
TEST(PhysicsTriggerTest, RemovingAnObjectInsideSendsItsExit) {
    enum class How { DestroyMover, DeactivateMover, DisableMoverCollider, DestroyZone, DeactivateZone };
    for (How how : {How::DestroyMover, How::DeactivateMover, How::DisableMoverCollider, How::DestroyZone,
                    How::DeactivateZone}) {
        SCOPED_TRACE(static_cast<int>(how));
        // A fresh engine for each way of leaving, so that no pair or event carries over.
        Engine e;
        SceneObject& zone = MakeBox(e, "Zone", {.size = glm::vec3(2.0f), .trigger = true});
        auto* zoneLog = zone.AddComponent<Recorder>();
        SceneObject& mover = MakeBox(e, "Mover", {.size = glm::vec3(0.5f), .body = true, .gravity = false});
        auto* moverLog = mover.AddComponent<Recorder>();
        e.StepFrames(3, kStep);
        // Fixes the starting point: the pair is known and established before anything is removed.
        ASSERT_EQ(zoneLog->Take(), (std::vector<std::string>{"enter Mover", "stay Mover", "stay Mover"}));
        moverLog->Take();

        // Deactivation and disabling act at once; destruction at the end of the next frame,
        // whose physics step still sees the object staying.
        Recorder* survivor = zoneLog;
        // Fits the two cases that take effect at once and leave the zone as the listener; the
        // others replace it.
        std::vector<std::string> expected{"exit Mover"};
        switch (how) {
            case How::DestroyMover: e.Destroy(mover); expected = {"stay Mover", "exit Mover"}; break;
            case How::DeactivateMover: mover.SetActive(false); break;
            case How::DisableMoverCollider: mover.GetComponent<Collider>()->SetEnabled(false); break;
            // When the zone goes, its recorder goes with it, so the events have to be read from
            // the mover's log.
            case How::DestroyZone: e.Destroy(zone); survivor = moverLog; expected = {"stay Zone", "exit Zone"}; break;
            case How::DeactivateZone: zone.SetActive(false); survivor = moverLog; expected = {"exit Zone"}; break;
        }
        e.Step(kStep);
        // The first step covers the late exit of a destroyed object; the second shows that nothing
        // follows it.
        e.Step(kStep);
        EXPECT_EQ(survivor->Take(), expected);
        // The world must also forget the pair, or it would go on holding an object that is gone.
        EXPECT_EQ(e.System<PhysicsWorld>().pairCount(), 0);
        if (how == How::DeactivateMover) {
            mover.SetActive(true);
            e.Step(kStep);
            // A returning object counts as new: an enter, not a stay that carries on the old pair.
            EXPECT_EQ(zoneLog->Take(), std::vector<std::string>{"enter Mover"});
        }
    }
}

// A handler that hides the other object (the level's "hide the object that entered") gets the
// exit after its enter, within the same step, and no stays follow.
class HideOnEnter : public Component {
public:
    std::vector<std::string> seen;
    void OnTriggerEnter(Collider& o) override {
        // Logged before the object is hidden, so that the list keeps the order even if hiding it
        // sends an exit straight away.
        seen.push_back("enter " + o.object().name);
        // Takes a collider out of the world while the world is still handing out this step's
        // events.
        o.object().SetActive(false);
    }
    void OnTriggerStay(Collider& o) override { seen.push_back("stay " + o.object().name); }
    void OnTriggerExit(Collider& o) override { seen.push_back("exit " + o.object().name); }
};

TEST(PhysicsTriggerTest, HidingTheOtherObjectInsideEnterSendsItsExitNext) {
    Engine e;
    SceneObject& zone = MakeBox(e, "Zone", {.size = glm::vec3(2.0f), .trigger = true});
    auto* hide = zone.AddComponent<HideOnEnter>();
    // A and B lie on either side of the centre, 0.5 m apart face to face, so they meet only the
    // zone.
    MakeBox(e, "A", {.position = {0.5f, 0, 0}, .size = glm::vec3(0.5f), .body = true, .gravity = false});
    MakeBox(e, "B", {.position = {-0.5f, 0, 0}, .size = glm::vec3(0.5f), .body = true, .gravity = false});
    e.StepFrames(3, kStep);
    // "exit A" comes after "enter B": the exits wait until the enters of the step are delivered.
    // The two further steps must add nothing.
    EXPECT_EQ(hide->seen, (std::vector<std::string>{"enter A", "enter B", "exit A", "exit B"}));
}

TEST(PhysicsTriggerTest, PlacingABodyIntoAndOutOfATriggerFiresInTheNextStep) {
    Engine e;
    SceneObject& zone = MakeBox(e, "Zone", {.position = {10, 0, 0}, .size = glm::vec3(2.0f), .trigger = true});
    auto* log = zone.AddComponent<Recorder>();
    SceneObject& box = MakeBox(e, "Box", {.size = glm::vec3(0.5f), .body = true, .gravity = false});
    e.StepFrames(200, kStep);  // asleep by now: the teleport must wake it
    ASSERT_TRUE(box.GetComponent<Rigidbody>()->isSleeping());
    // Puts the box inside the zone, which spans x 9 to 11, without crossing its border.
    box.node().SetPosition({10, 0.2f, 0});
    e.Step(kStep);
    EXPECT_EQ(log->Take(), std::vector<std::string>{"enter Box"});
    // The step must take over the pose set on the node and not write the body's old one back.
    EXPECT_NEAR(box.node().position().x, 10, 1e-4f);
    box.node().SetPosition({0, 0, 0});
    e.Step(kStep);
    // Just the exit: the step starts from the new pose outside, so no stay comes before it.
    EXPECT_EQ(log->Take(), std::vector<std::string>{"exit Box"});
}

// The table shows the rule: a pair with a trigger reports if at least one side has a body. Two
// static colliders stay silent even when both are triggers.
TEST(PhysicsTriggerTest, WhichPairsReport) {
    struct Case {
        const char* name;
        bool aBody, aTrigger, bBody, bTrigger;
        bool reports;
    };
    const Case cases[] = {
        {"static trigger, static solid", false, true, false, false, false},
        {"static trigger, static trigger", false, true, false, true, false},
        {"static trigger, body", false, true, true, false, true},
        {"static trigger, trigger of a body", false, true, true, true, true},
        {"body trigger, static solid", true, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        SceneObject& a = MakeBox(e, "A", {.size = glm::vec3(2.0f), .body = c.aBody, .trigger = c.aTrigger, .gravity = false});
        auto* log = a.AddComponent<Recorder>();
        // Half a metre from A's centre, so the two overlap from the start and only their kinds
        // decide the outcome.
        MakeBox(e, "B", {.position = {0.5f, 0, 0}, .body = c.bBody, .trigger = c.bTrigger, .gravity = false});
        e.StepFrames(2, kStep);
        EXPECT_EQ(log->Count("enter B"), c.reports ? 1 : 0);
    }
}

TEST(PhysicsTriggerTest, ChildColliderEventsReachItsObjectAndItsBodysObject) {
    Engine e;
    SceneObject& zone = MakeBox(e, "Zone", {.position = {0, 0, 3}, .size = glm::vec3(2.0f), .trigger = true});
    auto* zoneLog = zone.AddComponent<Recorder>();
    SceneObject& car = e.CreateObject("Car");
    auto* rb = car.AddComponent<Rigidbody>();
    rb->useGravity = false;
    car.AddComponent<BoxCollider>();
    auto* carLog = car.AddComponent<Recorder>();
    SceneObject& bumper = e.CreateObject("Bumper");
    bumper.SetParent(&car, false);
    // The bumper spans z 2.25 to 2.75, inside the zone that begins at z 2, while the car's own box
    // ends at 0.5. The events can therefore come only from the child.
    bumper.node().SetLocalPosition({0, 0, 2.5f});
    bumper.AddComponent<BoxCollider>()->size = {2, 0.5f, 0.5f};
    auto* bumperLog = bumper.AddComponent<Recorder>();
    e.Step(kStep);
    // The zone is told the object that carries the collider, not the one that carries the body.
    EXPECT_EQ(zoneLog->Take(), std::vector<std::string>{"enter Bumper"});
    // The car hears it although its own collider touches nothing, because the bumper belongs to
    // its body.
    EXPECT_EQ(carLog->Take(), std::vector<std::string>{"enter Zone"});
    EXPECT_EQ(bumperLog->Take(), std::vector<std::string>{"enter Zone"});
    EXPECT_EQ(bumper.GetComponent<Collider>()->attachedRigidbody(), rb);
}

}  // namespace
}  // namespace gw
