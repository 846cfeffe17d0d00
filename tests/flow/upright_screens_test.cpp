// The game's screens on upright phones: the menu, the level list and every level's controls fit
// the screen, and no lettering is drawn smaller than reads on a 720 px wide phone.
#include <gtest/gtest.h>

#include "app/build_config.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/services/scene_manager.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/system.h"
#include "platform/ui/text.h"

namespace gw {
namespace {

const std::string kGameData = std::string(GW_SOURCE_DIR) + "/data";
// In screen pixels, after the canvas scale is applied to the font size.
constexpr float kSmallestReadable = 14;

// An engine with a screen of the given size and the game's build list, ready for Open() to load
// scenes into.
struct Screens {
    Engine engine;
    explicit Screens(glm::vec2 screen) {
        engine.dataRoot = kGameData;
        // The size is set before any scene loads, so the layout never starts from another one.
        engine.System<UiSystem>().SetScreenSize(screen);
        auto build = ReadBuildConfig(kGameData);
        // EXPECT is used because ASSERT cannot return from a constructor; without a build list,
        // Open() then fails on its own.
        EXPECT_TRUE(build.ok());
        if (build.ok()) {
            EXPECT_TRUE(engine.System<SceneManager>().SetBuild(build->scenes).ok());
        }
    }
    // Loads the scene and activates what a player can open in it (panels, every level's controls),
    // so their rectangles and texts count too.
    void Open(const std::string& scene, const std::vector<std::string>& panels) {
        SceneManager& scenes = engine.System<SceneManager>();
        ASSERT_TRUE(scenes.LoadNow(scenes.BuildIndexOf(scene)));
        engine.StepFrames(2, 1.0f / 60);
        // A path that finds nothing is skipped without a failure, so a renamed panel drops out of
        // the checks silently.
        for (const std::string& path : panels)
            if (SceneObject* o = engine.FindPath(path)) o->SetActive(true);
        // Panels just activated need frames of their own before their rectangles and texts are
        // read.
        engine.StepFrames(2, 1.0f / 60);
    }
};

TEST(UprightScreensTest, NoTextIsDrawnBelowFourteenPixelsAt720Wide) {
    Screens s({720, 1280});
    const std::pair<std::string, std::vector<std::string>> scenes[] = {
        {"MainMenu", {"Canvas/LevelSelection", "Canvas/Help", "Canvas/Exit", "Canvas/RateUs", "Settings/Panel"}},
        {"Level", {"Canvas/pnPause", "Canvas/pnLevelComplete", "Canvas/pnGameOver", "Settings/Panel"}},
    };
    for (const auto& [scene, panels] : scenes) {
        SCOPED_TRACE(scene);
        s.Open(scene, panels);
        int checked = 0;
        // Passing true takes in texts on inactive objects as well.
        for (Text* text : s.engine.FindObjectsOfType<Text>(true)) {
            // An empty text draws nothing and is left out, except on objects named "Number", whose
            // font size counts even while they are empty.
            if (text->text.empty() && text->object().name != "Number") continue;
            checked++;
            // For example, font size 28 at scale 0.5 is drawn at 14 and passes, while 26 comes to
            // 13 and fails.
            const float drawn = static_cast<float>(text->fontSize) * UiScaleOf(text->object());
            EXPECT_GE(drawn, kSmallestReadable) << text->object().path() << " \"" << text->text << "\"";
        }
        // Guards against a scene that loaded with hardly any texts, where the loop would pass
        // without proving much.
        EXPECT_GT(checked, 20);
    }
}

TEST(UprightScreensTest, TheMenuAndEveryLevelButtonFitAnUprightPhone) {
    // Each size gets an engine of its own, so no layout carries over from the size before.
    for (glm::vec2 screen : {glm::vec2(720, 1280), glm::vec2(390, 844), glm::vec2(640, 844)}) {
        SCOPED_TRACE(std::to_string(screen.x));
        Screens s(screen);
        s.Open("MainMenu", {});
        // Starts at the origin and spans the screen. Rectangles are axis-aligned, so one whose two
        // opposite corners are inside lies inside entirely.
        const UiRect whole{glm::vec2(0), screen};
        // The ASSERT leaves only this lambda; the remaining paths are still checked.
        auto inside = [&](const std::string& path) {
            SceneObject* o = s.engine.FindPath(path);
            ASSERT_TRUE(o) << path;
            const UiRect r = ScreenRectOf(*o);
            EXPECT_TRUE(whole.Contains(r.min) && whole.Contains(r.max())) << path << " " << r.min.x << "," << r.min.y
                                                                          << " " << r.size.x << "x" << r.size.y;
        };
        for (const char* b : {"Play", "Help", "MoreGames", "Settings", "Exit"}) inside(std::string("Canvas/MainMenu/") + b);
        // Swaps the menu for the level list by hand, then steps a frame so the grid is laid out
        // before its rectangles are read.
        s.engine.FindPath("Canvas/MainMenu")->SetActive(false);
        s.engine.FindPath("Canvas/LevelSelection")->SetActive(true);
        s.engine.StepFrames(1, 1.0f / 60);
        inside("Canvas/LevelSelection/Back");
        int levels = 0;
        // Child nodes without a scene object are not buttons and are not counted.
        for (Node* child : s.engine.FindPath("Canvas/LevelSelection/Grid")->node().children())
            if (SceneObject* b = child->object()) {
                inside(b->path());
                levels++;
            }
        // An empty or half-filled grid would pass the loop above, so the number of buttons is
        // checked too.
        EXPECT_GE(levels, 22);
    }
}

}  // namespace
}  // namespace gw
