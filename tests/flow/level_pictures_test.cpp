// The game's level selection shows one button per level of the level scene, each with a picture of
// that level: the pictures under data/levels must exist for every level the build has.
#include <gtest/gtest.h>

#include "app/build_config.h"
#include "flow/level_button_grid.h"
#include "platform/core/engine.h"
#include "platform/services/image_codec.h"
#include "platform/services/scene_manager.h"

namespace gw {
namespace {

const std::string kData = std::string(GW_SOURCE_DIR) + "/data";

TEST(LevelPicturesTest, EveryLevelOfTheBuildHasItsOpenAndLockedPicture) {
    auto build = ReadBuildConfig(kData);
    ASSERT_TRUE(build.ok()) << build.error();
    Engine engine;
    engine.dataRoot = kData;
    ASSERT_TRUE(engine.System<SceneManager>().SetBuild(build->scenes).ok());
    auto count = LevelButtonGrid::CountLevels(engine, "Level");
    ASSERT_TRUE(count.ok()) << count.error();
    // Without this check a count of zero would skip the loops below and the test would pass with
    // no picture looked at.
    ASSERT_GE(*count, 2);
    for (int level = 1; level <= *count; ++level)
        for (const char* suffix : {".png", "_locked.png"}) {
            // Levels count from 1: level 3 needs level3.png and level3_locked.png.
            const std::string file = kData + "/levels/level" + std::to_string(level) + suffix;
            auto image = LoadImageFile(file);
            EXPECT_TRUE(image.ok()) << file << ": " << (image.ok() ? "" : image.error())
                                    << " (run python3 -m tools.gen.level_pictures after adding levels)";
            // The size can be read only when the image loaded; a failed one is already reported
            // above.
            if (image.ok()) {
                // Cross-multiplying tests for exactly 16:9 without rounding: 640 x 360 gives 5760
                // on both sides.
                EXPECT_EQ(image->width * 9, image->height * 16) << file;
            }
        }
}

// Two different failures have to be told apart by their messages: a scene name the build lacks,
// and a scene that is found but holds no LevelManager.
TEST(LevelPicturesTest, CountingNeedsTheSceneAndItsLevelManager) {
    Engine engine;
    engine.dataRoot = kData;
    // This build holds the loading scene alone, so "Level" is absent while "LoadingScene"
    // resolves.
    ASSERT_TRUE(engine.System<SceneManager>().SetBuild({kData + "/scenes/loading.json"}).ok());
    auto absent = LevelButtonGrid::CountLevels(engine, "Level");
    ASSERT_FALSE(absent.ok());
    EXPECT_NE(absent.error().find("the build has no scene \"Level\""), std::string::npos) << absent.error();
    auto noManager = LevelButtonGrid::CountLevels(engine, "LoadingScene");
    ASSERT_FALSE(noManager.ok());
    EXPECT_NE(noManager.error().find("no LevelManager"), std::string::npos) << noManager.error();
}

}  // namespace
}  // namespace gw
