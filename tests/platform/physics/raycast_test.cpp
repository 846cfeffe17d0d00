/*
 * Builds small box scenes, casts rays straight at them and compares each hit with distances worked
 * out by hand from box positions and sizes. A test sets up its own engine and objects, queries at
 * once or after some steps, then reads object, distance, point and normal from the result. The ray
 * queries take an optional layer mask and trigger mode; the masks in turn rest on the layer
 * indices that the physics world hands out by name. RayScene is shared by the first three tests,
 * each with a fresh copy.
 */
#include <gtest/gtest.h>

#include "physics_test_util.h"
#include "platform/physics/world.h"
#include "platform/physics/raycast.h"

namespace gw {
namespace {

using testing::BoxSpec;
using testing::kStep;
using testing::MakeBox;

// Down the y axis from 10: a trigger volume (y 5..7), a crate on layer "Crates" (top at 2), the
// ground on layer "Ground" (top at 0).
struct RayScene {
    // Must stay the first member: the boxes below are created in it while the members are
    // initialised in order.
    Engine e;
    // Keeps the default layer, which is how the "Default" masks below come to hit it.
    SceneObject& zone = MakeBox(e, "Zone", {.position = {0, 6, 0}, .size = glm::vec3(2.0f), .trigger = true});
    SceneObject& crate = MakeBox(e, "Crate", {.position = {0, 1.5f, 0}, .body = true, .gravity = false});
    SceneObject& ground = MakeBox(e, "Ground", {.position = {0, -0.5f, 0}, .size = {20, 1, 20}});
    RayScene() {
        // The layers are named after the boxes were made and no step runs before the first ray, so
        // the queries have to see the names as they are now.
        crate.layer = "Crates";
        ground.layer = "Ground";
    }
};

TEST(PhysicsRaycastTest, MasksAndTriggerQueriesChooseWhatIsHit) {
    RayScene s;
    struct Case {
        const char* name;
        LayerMask mask;
        QueryTriggers triggers;
        // Null means that the ray must miss; the distance is then not looked at.
        const char* hit;
        float distance;
    };
    Engine& e = s.e;
    // From y 10 the tops at 7, 2 and 0 lie at distances 3, 8 and 10. A box filtered out by layer
    // or trigger mode must let the ray through to the next one: without triggers the zone at 3
    // gives way to the crate at 8.
    const Case cases[] = {
        {"everything", LayerMask::All(), QueryTriggers::Collide, "Zone", 3},
        {"no triggers", LayerMask::All(), QueryTriggers::Ignore, "Crate", 8},
        {"ground only", LayerMask::Of(e, {"Ground"}), QueryTriggers::Ignore, "Ground", 10},
        {"ground and crates", LayerMask::Of(e, {"Ground", "Crates"}), QueryTriggers::Collide, "Crate", 8},
        {"default only (the trigger)", LayerMask::Of(e, {"Default"}), QueryTriggers::Collide, "Zone", 3},
        {"default, no triggers", LayerMask::Of(e, {"Default"}), QueryTriggers::Ignore, nullptr, 0},
        {"nothing", LayerMask::None(), QueryTriggers::Collide, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The direction has length 2 on purpose: distances must still come out in world units, so
        // the zone is at 3 and not at 1.5.
        auto hit = Raycast(e, {0, 10, 0}, {0, -2, 0}, 100, c.mask, c.triggers);
        if (!c.hit) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        // Stops the test here on a miss, as the lines below dereference the hit.
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->object->name, c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.y, 10 - c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.y, 1, 1e-4f);
    }
    // Too short to reach anything solid.
    EXPECT_FALSE(Raycast(e, {0, 10, 0}, {0, -1, 0}, 7.5f, LayerMask::All(), QueryTriggers::Ignore).has_value());
}

TEST(PhysicsRaycastTest, HitNamesTheColliderAndItsBody) {
    RayScene s;
    auto hit = Raycast(s.e, {0, 10, 0}, {0, -1, 0}, 100, LayerMask::All(), QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, s.crate.GetComponent<Collider>());
    EXPECT_EQ(hit->rigidbody, s.crate.GetComponent<Rigidbody>());
    // At x 5 the ray passes beside the zone (x up to 1) and the crate (x up to 0.5), so even with
    // the default mask and trigger mode it lands on the ground.
    auto ground = Raycast(s.e, {5, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->object, &s.ground);
    // The ground was made without a body, so its hit carries a collider but a null rigidbody.
    EXPECT_EQ(ground->rigidbody, nullptr);
}

TEST(PhysicsRaycastTest, RaycastAllIsSortedByDistance) {
    RayScene s;
    // Mask and trigger mode are left at their defaults, which take in the trigger volume as well,
    // hence three hits.
    auto hits = RaycastAll(s.e, {0, 10, 0}, {0, -1, 0}, 100);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].object->name, "Zone");
    EXPECT_EQ(hits[1].object->name, "Crate");
    EXPECT_EQ(hits[2].object->name, "Ground");
    auto solid = RaycastAll(s.e, {0, 10, 0}, {0, -1, 0}, 100, LayerMask::All(), QueryTriggers::Ignore);
    EXPECT_EQ(solid.size(), 2u);
}

TEST(PhysicsRaycastTest, CompoundChildIsReportedWithItsOwnLayer) {
    Engine e;
    SceneObject& car = MakeBox(e, "Car", {.body = true, .gravity = false});
    SceneObject& roof = e.CreateObject("Roof");
    roof.layer = "Roof";
    // The roof has no Rigidbody of its own, so its collider becomes part of the car's body. Object
    // and layer must still be the roof's, while the rigidbody is the car's.
    roof.SetParent(&car, false);
    roof.node().SetLocalPosition({0, 2, 0});
    roof.AddComponent<BoxCollider>();
    auto hit = Raycast(e, {0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &roof);
    EXPECT_EQ(hit->rigidbody, car.GetComponent<Rigidbody>());
    // The roof is a unit box centred at y 2, so its top is at 2.5 and 10 - 2.5 = 7.5.
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
    // The inverted mask accepts all layers but "Roof": the ray goes through the roof to the car's
    // own top at 0.5, a distance of 9.5, although both colliders belong to one body.
    auto below = Raycast(e, {0, 10, 0}, {0, -1, 0}, 100, ~LayerMask::Of(e, {"Roof"}));
    ASSERT_TRUE(below);
    EXPECT_EQ(below->object, &car);
    EXPECT_NEAR(below->distance, 9.5f, 1e-3f);
}

TEST(PhysicsRaycastTest, LayersGetIndicesInOrderOfFirstUse) {
    Engine e;
    PhysicsLayers& layers = e.System<PhysicsWorld>().layers();
    EXPECT_EQ(layers.IndexOf("Default"), 0);
    EXPECT_EQ(LayerMask::GetMask(e, {"Ground"}), 1u << 1);
    // "Water" is new and takes index 2, while "Ground" keeps the 1 it got above: bits 2 and 4,
    // whatever the order in the list.
    EXPECT_EQ(LayerMask::GetMask(e, {"Water", "Ground"}), (1u << 1) | (1u << 2));
    // More names than there is room for: the count must stop at the maximum, and a further name
    // gets -1 without being added.
    for (int i = 0; i < 40; ++i) layers.IndexOf("L" + std::to_string(i));
    EXPECT_EQ(layers.count(), PhysicsLayers::kMaxLayers);
    EXPECT_EQ(layers.IndexOf("OneTooMany"), -1);
    // An object whose layer found no room has index -1. The full mask still accepts it, a mask of
    // named layers does not.
    EXPECT_TRUE(LayerMask::All().Contains(-1));
    EXPECT_FALSE(LayerMask::Of(e, {"Ground"}).Contains(-1));
}

TEST(PhysicsRaycastTest, RaysSeeBodiesWhereTheLastStepLeftThem) {
    Engine e;
    SceneObject& ball = e.CreateObject("Ball");
    ball.node().SetPosition({0, 5, 0});
    ball.AddComponent<Rigidbody>();
    ball.AddComponent<SphereCollider>();
    e.StepFrames(50, kStep);  // one second of free fall: y = 5 - g/2 ~ 0.1
    const float y = ball.node().position().y;
    // The wide tolerance covers stepwise integration: 50 steps of 0.02 s that update the velocity
    // first fall about 5.0 m, against 4.905 m by the formula.
    EXPECT_NEAR(y, 5 - 0.5f * 9.81f, 0.15f);
    auto hit = Raycast(e, {0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    // The top of the ball is one radius, 0.5, above its node. Measuring from the node's position
    // shows that queries and nodes agree on the pose after a step.
    EXPECT_NEAR(hit->point.y, y + 0.5f, 1e-3f);
}

}  // namespace
}  // namespace gw

namespace gw {
namespace {

// Rays against a turned box, from outside, from inside and past it: the distance and normal of
// the face they enter by, as a box of that pose has them.
TEST(PhysicsRaycastTest, TurnedBoxesAreHitOnTheFaceTheRayEnters) {
    Engine e;
    SceneObject& box = testing::MakeBox(e, "Box", {{2, 1, 0}, {2, 2, 4}});
    // Turned after creation with no step before the rays, so the queries must use the new pose.
    box.node().SetEulerAngles({0, 30, 0});
    const glm::vec3 along = box.node().right();  // the box's x axis: its faces at +-1
    struct Case {
        glm::vec3 from, direction;
        bool hit;
        float distance;
        glm::vec3 normal;
    } cases[] = {
        {{2, 1, 0}, {0, 0, 0}, false, 0, {}},                                   // no direction
        {glm::vec3(2, 1, 0) + 5.0f * along, -along, true, 4, along},            // onto the +x face
        {glm::vec3(2, 6, 0), {0, -1, 0}, true, 4, {0, 1, 0}},                    // onto the top
        {glm::vec3(2, 1, 0) + 5.0f * along + glm::vec3(0, 3, 0), -along, false, 0, {}},  // above it
    };
    for (const Case& c : cases) {
        auto hit = Raycast(e, c.from, c.direction, 10);
        ASSERT_EQ(hit.has_value(), c.hit) << c.from.x << " " << c.from.y;
        // Also keeps the case without a direction away from the normalize below, which would give
        // NaN for a zero vector.
        if (!c.hit) continue;
        EXPECT_EQ(hit->object, &box);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        // The length of the difference compares all three components at once, since the normal of
        // a turned face has more than one that is not zero.
        EXPECT_NEAR(glm::length(hit->normal - c.normal), 0, 1e-4f);
        EXPECT_NEAR(glm::length(hit->point - (c.from + glm::normalize(c.direction) * c.distance)), 0, 1e-4f);
    }
    // Boxes that are triggers are skipped when asked.
    box.GetComponent<BoxCollider>()->isTrigger = true;
    // The same ray hit the top at distance 4 above; the flag has to count at once, without a step.
    EXPECT_FALSE(Raycast(e, {2, 6, 0}, {0, -1, 0}, 10, LayerMask::All(), QueryTriggers::Ignore).has_value());
}

}  // namespace
}  // namespace gw
