#include <gtest/gtest.h>

#include "step.h"

#include "platform/core/engine.h"
#include "presentation/ground_mark.h"

namespace gw {
namespace {

// The mark under a swinging hook: always straight below it on the ground, whatever its height.
TEST(GroundMarkTest, StaysOnTheGroundStraightBelowItsTarget) {
    Engine e;
    SceneObject& hook = e.CreateObject("Hook");
    hook.node().SetPosition({2, 9, -3});
    SceneObject& mark = e.CreateObject("Mark");
    auto* ground = mark.AddComponent<GroundMark>();
    auto sp = hook.shared_from_this();
    ground->target = Ref<Node>(std::shared_ptr<Node>(sp, &sp->node()));
    e.Step(test::kStep);
    EXPECT_EQ(mark.node().position(), glm::vec3(2, 0.03f, -3));
    hook.node().SetPosition({-4, 1.5f, 7});
    e.Step(test::kStep);
    EXPECT_EQ(mark.node().position(), glm::vec3(-4, 0.03f, 7)) << "it follows in the same frame";
    ground->target = {};
    e.Step(test::kStep);
    EXPECT_EQ(mark.node().position(), glm::vec3(-4, 0.03f, 7)) << "without a target it stays";
}

}  // namespace
}  // namespace gw
