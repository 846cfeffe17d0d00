#include <gtest/gtest.h>

#include "physics_test_util.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/raycast.h"
#include "platform/services/mesh_file.h"

namespace gw {
namespace {

// A mesh collider of a mesh file is the hull of the same surfaces the renderer draws: a ray onto
// the sand pile stops on the pile's top and edge, where the file's vertices are.
TEST(PhysicsMeshColliderTest, AMeshFileCollidesAsItsHull) {
    Engine e;
    e.dataRoot = std::string(GW_SOURCE_DIR) + "/data";
    const std::string pile = "meshes/site/stockpile_sand.gltf";
    const auto& file = e.System<MeshLibrary>().Get(pile);
    ASSERT_TRUE(file.ok()) << file.error();
    SceneObject& o = e.CreateObject("Pile");
    o.node().SetPosition({10, 0, 0});
    o.AddComponent<MeshCollider>()->mesh = Asset{pile};
    e.Step(0.02f);
    const glm::vec3 top = file.value()->boundsMax;
    auto down = Raycast(e, {10, 20, 0}, {0, -1, 0});
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->object, &o);
    EXPECT_NEAR(down->point.y, top.y, 0.05f);
    auto across = Raycast(e, {0, 0.05f, 0}, {1, 0, 0});
    ASSERT_TRUE(across.has_value());
    EXPECT_NEAR(across->point.x, 10 + file.value()->boundsMin.x, 0.1f);

    o.GetComponent<MeshCollider>()->mesh = Asset{"meshes/site/none.gltf"};
    e.Step(0.02f);
    EXPECT_FALSE(Raycast(e, {10, 20, 0}, {0, -1, 0}).has_value()) << "a file that cannot be read gives no shape";
}

// A scale that carries the file's points past what Bullet's hull arithmetic can take leaves those
// points out: the pile stretched upwards a hundred million million times collides as its base, and a
// box dropped onto it comes to rest there.
TEST(PhysicsMeshColliderTest, AHullTakesOnlyThePointsBulletCanWorkWith) {
    Engine e;
    e.dataRoot = std::string(GW_SOURCE_DIR) + "/data";
    SceneObject& pile = e.CreateObject("Pile");
    pile.node().SetLocalScale({1, 1e38f, 1});
    pile.AddComponent<MeshCollider>()->mesh = Asset{"meshes/site/stockpile_sand.gltf"};
    SceneObject& box = testing::MakeBox(e, "Box", {.position = {0, 3, 0}, .body = true});
    for (int i = 0; i < 150; ++i) e.Step(testing::kStep);
    EXPECT_NEAR(box.node().position().y, 0.5f, 0.05f) << "the base, at y = 0, is all that is left of the pile";
    auto down = Raycast(e, {2, 20, 0}, {0, -1, 0});
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->object, &pile);
    EXPECT_NEAR(down->point.y, 0, 0.05f);
}

}  // namespace
}  // namespace gw
