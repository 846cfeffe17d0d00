// A level's last run, watched from the complete panel, is the same run again: played by the
// player's devices (pointer presses on the on-screen controls, a look drag, a key), recorded, then
// replayed through the loading scene with the devices ignored, it ends with the same mission
// result, the same time and stars and the machine in exactly the same pose.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "flow/game_manager.h"
#include "flow/level_replay.h"
#include "flow/level_score.h"
#include "flow/mission_ai.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/input/device_input.h"
#include "platform/services/scene_manager.h"
#include "platform/services/settings.h"
#include "platform/services/settings_store.h"
#include "platform/ui/events.h"

namespace gw {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kMouse = -1;

struct RunEnd {
    int missionIndex = 0;
    int missionCount = 0;
    float elapsed = 0;
    int stars = 0;
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    bool operator==(const RunEnd&) const = default;
};

void PrintTo(const RunEnd& e, std::ostream* out) {
    *out << "objective " << e.missionIndex << " count " << e.missionCount << ", " << e.elapsed << " s, " << e.stars
         << " stars, at (" << e.position.x << ", " << e.position.y << ", " << e.position.z << ") turned (" << e.rotation.w
         << ", " << e.rotation.x << ", " << e.rotation.y << ", " << e.rotation.z << ")";
}

class LevelReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.dataRoot = std::string(GW_SOURCE_DIR) + "/data";
        Settings(engine).SetInt("level", 6);
        Settings(engine).SetInt("levelUnlock", 6);
        SceneManager& scenes = engine.System<SceneManager>();
        const std::string dir = std::string(GW_SOURCE_DIR) + "/data/scenes/";
        ASSERT_TRUE(scenes.SetBuild({dir + "loading.json", dir + "level.json"}));
        ASSERT_TRUE(scenes.LoadNow(1));
    }

    // One frame as the window's loop runs it.
    void Frame() { engine.Step(device().NextFrameDelta(kFrame)); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    DeviceInput& device() { return engine.System<DeviceInput>(); }
    glm::vec2 At(const std::string& path) {
        SceneObject* o = engine.FindActive(path);
        EXPECT_TRUE(o) << path;
        return o ? ui::ScreenCenter(*o) : glm::vec2(0);
    }
    void Press(const std::string& path) { device().PointerDown(0, At(path)); }
    void Release(const std::string& path) { device().PointerUp(0, At(path)); }
    void Tap(const std::string& path) {
        const glm::vec2 at = At(path);
        device().PointerDown(0, at);
        device().PointerUp(0, at);
    }

    // Steps until the level-complete panel shows (at most `limit` frames) and reads the run's end.
    std::optional<RunEnd> UntilComplete(int limit) {
        for (int i = 0; i < limit; ++i) {
            Frame();
            SceneObject* panel = engine.FindActive("Canvas/pnLevelComplete");
            if (!panel) continue;
            RunEnd end;
            MissionAI* mission = engine.FindObjectOfType<MissionAI>();
            LevelScore* score = engine.FindObjectOfType<LevelScore>();
            SceneObject* dozer = engine.FindActive("Levels/Level6/Dozer");
            if (!mission || !score || !dozer) return std::nullopt;
            end.missionIndex = mission->index;
            end.missionCount = mission->count;
            end.elapsed = score->elapsed;
            end.stars = score->stars;
            end.position = dozer->node().position();
            end.rotation = dozer->node().rotation();
            return end;
        }
        return std::nullopt;
    }

    Engine engine;
};

TEST_F(LevelReplayTest, TheWatchedReplayEndsTheLevelExactlyAsThePlayedRunDid) {
    const std::string controls = "Canvas/pnGamePlay/Level6Controls/";
    Frames(10);
    Tap("Canvas/pnMission");
    Press(controls + "Drive/Forward");
    Frames(47);
    // A look drag on the scene and a key of no use here: recorded like the rest.
    device().PointerDown(kMouse, {640, 500});
    device().PointerMove(kMouse, {700, 480});
    Frames(37);
    device().PointerUp(kMouse, {700, 480});
    device().KeyDown('x', false);
    device().KeyUp('x');
    device().PointerDown(1, At(controls + "Blade/BladeDown"));
    Frames(36);
    device().PointerUp(1, At(controls + "Blade/BladeDown"));
    Frames(180);
    Release(controls + "Drive/Forward");
    const std::optional<RunEnd> played = UntilComplete(600);
    ASSERT_TRUE(played);
    ASSERT_EQ(played->stars, 3) << "let go in time, the blade rests on the line";
    const std::string stored = Settings(engine).GetString(LevelReplayKey(6));
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(Settings(engine).GetInt("levelStars6"), 3);
    const int bestMs = Settings(engine).GetInt("levelBestTime6");

    SceneObject* watch = engine.FindActive("Canvas/pnLevelComplete/WatchReplay");
    ASSERT_TRUE(watch) << "the panel offers the replay";
    Frames(5);
    Tap("Canvas/pnLevelComplete/WatchReplay");
    // Through the loading scene to the level again, which plays itself.
    bool started = false;
    for (int i = 0; i < 2000 && !started; ++i) {
        Frame();
        LevelReplay* replay = engine.FindObjectOfType<LevelReplay>();
        started = replay && replay->watching && device().playing();
    }
    ASSERT_TRUE(started);
    EXPECT_TRUE(engine.FindActive("Canvas/ReplayBadge"));
    // The player's devices have no say in a replay.
    device().PointerDown(2, {1180, 80});  // where DRIVE ▼ sits
    device().KeyDown('o', false);
    const std::optional<RunEnd> replayed = UntilComplete(2000);
    ASSERT_TRUE(replayed);
    EXPECT_EQ(*replayed, *played);
    EXPECT_FALSE(device().playing());
    EXPECT_FALSE(engine.FindActive("Canvas/ReplayBadge"));
    EXPECT_TRUE(engine.FindActive("Canvas/pnLevelComplete/WatchReplay")) << "back to the panel";
    EXPECT_EQ(Settings(engine).GetString(LevelReplayKey(6)), stored) << "a replay keeps the run it showed";
    EXPECT_EQ(Settings(engine).GetInt("levelBestTime6"), bestMs);
}

}  // namespace
}  // namespace gw
