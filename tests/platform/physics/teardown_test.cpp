#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include "physics_test_util.h"
#include "platform/core/scene.h"
#include "platform/physics/world.h"

namespace gw {
namespace {

using testing::BoxSpec;
using testing::kStep;
using testing::MakeBox;
using testing::Recorder;

// A scene of resting crates unloads in one go: what survives it hears its partners leave, and the
// world is left with only the survivors, still working.
TEST(PhysicsTeardownTest, AnUnloadedSceneLeavesTheWorldAtOnce) {
    Engine e;
    MakeBox(e, "Ground", {{0, -0.5f, 0}, {60, 1, 60}});
    for (int i = 0; i < 200; ++i)
        MakeBox(e, "Crate", {{1.2f * static_cast<float>(i % 20) - 12, 0.5f, 1.2f * static_cast<float>(i / 20) - 6}, {1, 1, 1}, true});
    SceneObject& zone = MakeBox(e, "Zone", {{0, 0.5f, -6}, {3, 3, 3}, false, true});
    auto* heard = zone.AddComponent<Recorder>();
    e.DontDestroyOnLoad(zone);
    SceneObject& keeper = MakeBox(e, "Keeper", {{30, 5, 30}, {1, 1, 1}, true});
    e.DontDestroyOnLoad(keeper);
    e.StepFrames(5, kStep);
    ASSERT_GT(heard->Count("enter Crate"), 0);
    const int inside = heard->Count("enter Crate");

    e.ReplaceScenes(std::make_unique<Scene>(&e, "Next"));
    EXPECT_EQ(heard->Count("exit Crate"), inside);
    PhysicsWorld& w = e.System<PhysicsWorld>();
    EXPECT_EQ(w.bodyCount(), 1);
    EXPECT_EQ(w.colliderCount(), 2);
    EXPECT_EQ(w.bullet().getNumCollisionObjects(), 2);
    EXPECT_FALSE(Raycast(e, {0, 5, 0}, {0, -1, 0}, 10).has_value());

    // The survivors carry on: the keeper falls, and a new crate in the zone is reported.
    const float before = keeper.node().position().y;
    MakeBox(e, "Late", {{0, 0.5f, -6}, {1, 1, 1}, true, false, false});
    e.StepFrames(3, kStep);
    EXPECT_LT(keeper.node().position().y, before);
    EXPECT_EQ(heard->Count("enter Late"), 1);
}

}  // namespace
}  // namespace gw
