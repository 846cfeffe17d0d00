// The level-complete and pause buttons leave for the loading scene or the menu; where that scene
// cannot be loaded the player stays on the panel they were on, not under a "please wait" for good.
#include <gtest/gtest.h>

#include <string>

#include "flow/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/services/scene_manager.h"
#include "step.h"

namespace gw {
namespace {

TEST(GameManagerLeaveTest, AButtonWhoseSceneIsNotInTheBuildLeavesNoEndlessPleaseWait) {
    Engine engine;
    engine.dataRoot = std::string(GW_SOURCE_DIR) + "/data";
    SceneManager& scenes = engine.System<SceneManager>();
    ASSERT_TRUE(scenes.SetBuild({std::string(GW_SOURCE_DIR) + "/tests/scenarios/flow/scenes/level.json"}));
    ASSERT_TRUE(scenes.LoadNow(0));
    engine.StepFrames(2, test::kStep);
    GameManager* gm = GameManager::instance.get();
    ASSERT_TRUE(gm);
    ASSERT_TRUE(gm->pnPleaseWait);
    for (const char* button : {"Replay", "Next", "MainMenu"}) {
        SCOPED_TRACE(button);
        if (std::string(button) == "Replay") gm->btn_Replay();
        if (std::string(button) == "Next") gm->btn_Next();
        if (std::string(button) == "MainMenu") gm->btn_MainMenu();
        engine.StepFrames(40, test::kStep);  // the menu button waits half a second first
        EXPECT_FALSE(gm->pnPleaseWait->activeInHierarchy());
    }
    int lines = 0;
    for (const std::string& line : engine.log().Lines()) lines += line.find("is not in the build") != std::string::npos;
    EXPECT_EQ(lines, 3);
}

}  // namespace
}  // namespace gw
