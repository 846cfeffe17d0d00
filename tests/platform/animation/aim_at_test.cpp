#include <gtest/gtest.h>

#include "platform/animation/aim_at.h"
#include "platform/core/engine.h"

namespace gw {
namespace {

// Two halves of a cylinder between a fixed part and an arm that turns: after every frame each
// half's +y points at the other's anchor, wherever the arm has gone, and the halves keep facing
// each other.
TEST(AimAtTest, BothHalvesPointAtEachOtherAsTheJointTurns) {
    Engine e;
    SceneObject& body = e.CreateObject("Body");
    SceneObject& arm = e.CreateObject("Arm");
    arm.SetParent(&body, false);
    arm.node().SetLocalPosition({0, 1, 0});
    SceneObject& barrel = e.CreateObject("Barrel");
    barrel.SetParent(&body, false);
    barrel.node().SetLocalPosition({0.5f, 0, 0});
    SceneObject& rod = e.CreateObject("Rod");
    rod.SetParent(&arm, false);
    rod.node().SetLocalPosition({2, 0, 0});
    barrel.AddComponent<AimAt>()->target = Ref<Node>(std::shared_ptr<Node>(rod.shared_from_this(), &rod.node()));
    rod.AddComponent<AimAt>()->target = Ref<Node>(std::shared_ptr<Node>(barrel.shared_from_this(), &barrel.node()));
    for (float angle : {0.0f, 35.0f, 80.0f, 179.0f, -60.0f}) {
        arm.node().SetLocalEulerAngles({0, 0, angle});
        e.Step(0.02f);
        const glm::vec3 across = rod.node().position() - barrel.node().position();
        const glm::vec3 dir = glm::normalize(across);
        EXPECT_NEAR(glm::dot(barrel.node().up(), dir), 1, 1e-4f) << angle;
        EXPECT_NEAR(glm::dot(rod.node().up(), -dir), 1, 1e-4f) << angle;
    }
}

}  // namespace
}  // namespace gw
