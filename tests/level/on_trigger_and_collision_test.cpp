#include <gtest/gtest.h>

#include "step.h"

#include "level/on_trigger_and_collision.h"
#include "platform/physics/collider.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

namespace gw {
namespace {

using test::kStep;

// The fade wants the game manager's curtain; a volume in a scene without one is an authoring
// error that must neither crash nor swallow the event the level depends on.
TEST(OnTriggerAndCollisionTest, FadeWithoutAGameManagerLogsOnceAndFiresAtOnce) {
    Engine e;
    SceneObject& zone = e.CreateObject("Zone");
    auto* box = zone.AddComponent<BoxCollider>();
    box->size = glm::vec3(2.0f);
    box->isTrigger = true;
    auto* trigger = zone.AddComponent<OnTriggerAndCollision>();
    trigger->useTag = true;
    trigger->usefade = true;
    int fired = 0;
    trigger->On_Trigger.AddListener([&fired] { ++fired; });

    SceneObject& player = e.CreateObject("Player");
    player.tag = "Player";
    player.node().SetPosition({0, 0, 10});
    player.AddComponent<Rigidbody>()->useGravity = false;
    player.AddComponent<BoxCollider>()->size = glm::vec3(0.5f);
    e.Step(kStep);

    for (int pass = 0; pass < 2; ++pass) {
        player.node().SetPosition({0, 0, 0});
        e.Step(kStep);
        EXPECT_EQ(fired, pass + 1);
        player.node().SetPosition({0, 0, 10});
        e.StepFrames(2, kStep);
    }
    int complaints = 0;
    for (const std::string& line : e.log().Lines()) complaints += line.find("usefade needs a GameManager") != std::string::npos;
    EXPECT_EQ(complaints, 1);
    EXPECT_TRUE(box->enabled());
}

}  // namespace
}  // namespace gw
