#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/build_config.h"
#include "flow/level_titles.h"
#include "flow/loading_scene.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/services/scene_manager.h"
#include "platform/services/settings.h"
#include "platform/ui/text.h"

namespace gw {
namespace {

const std::string kGameData = std::string(GW_SOURCE_DIR) + "/data";

// The shipped loading screen, opened for the saved level `level`: the tip line it shows and the
// table it drew it from.
struct Opened {
    std::string shown;
    std::vector<std::string> tips;
    std::string general;
    size_t levels = 0;
};

Opened OpenLoadingFor(int level) {
    Engine engine;
    engine.dataRoot = kGameData;
    Opened out;
    auto build = ReadBuildConfig(kGameData);
    EXPECT_TRUE(build.ok());
    if (!build.ok()) return out;
    SceneManager& scenes = engine.System<SceneManager>();
    EXPECT_TRUE(scenes.SetBuild(build->scenes).ok());
    Settings(engine).SetInt("level", level);
    EXPECT_TRUE(scenes.LoadNow(scenes.BuildIndexOf("LoadingScene")));
    engine.StepFrames(1, 1.0f / 60);
    LoadingScene* loading = engine.FindObjectOfType<LoadingScene>();
    Text* tip = loading ? loading->tip.get() : nullptr;
    EXPECT_NE(tip, nullptr) << "the loading screen has no tip line";
    if (!tip) return out;
    out.shown = tip->text;
    out.tips = loading->tips;
    out.general = loading->generalTip;
    auto titles = ReadLevelTitles(engine, "Level");
    EXPECT_TRUE(titles.ok());
    if (titles.ok()) out.levels = titles->size();
    return out;
}

TEST(LoadingTipTest, EachLevelShowsItsOwnTipAndAnUnknownLevelTheGeneralOne) {
    const Opened first = OpenLoadingFor(1);
    // One tip per level of the build, each its own: a level added without a tip, or a row copied
    // onto the next, shows here.
    ASSERT_EQ(first.tips.size(), first.levels);
    EXPECT_EQ(std::set<std::string>(first.tips.begin(), first.tips.end()).size(), first.tips.size());
    ASSERT_FALSE(first.general.empty());
    EXPECT_EQ(first.shown, first.tips.front());

    const int last = static_cast<int>(first.levels);
    const struct {
        int level;
        std::string expected;
    } cases[] = {
        {2, first.tips[1]},
        {last, first.tips.back()},
        {last + 1, first.general},  // a saved level beyond the table
        {0, first.general},
    };
    for (const auto& c : cases) EXPECT_EQ(OpenLoadingFor(c.level).shown, c.expected) << "level " << c.level;
}

}  // namespace
}  // namespace gw
