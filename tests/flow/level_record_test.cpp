// A level's stored record keeps the best of every run: the most stars and the quickest time, each
// on its own (a slow three-star run does not lose a quick two-star time), saved when the call
// returns.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "flow/level_record.h"
#include "platform/core/log.h"
#include "platform/services/settings_store.h"

namespace gw {
namespace {

TEST(LevelRecordTest, EachRunKeepsTheMostStarsAndTheQuickestTimeOnDisk) {
    const auto path = std::filesystem::temp_directory_path() / ("level_record_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    Log log;
    const struct {
        int stars, ms;
        int keptStars, keptMs;
    } runs[] = {{2, 41000, 2, 41000}, {3, 52000, 3, 41000}, {1, 39000, 3, 39000}, {0, 60000, 3, 39000}};
    {
        auto store = SettingsStore::Open(path.string(), log);
        EXPECT_FALSE(ReadLevelRecord(*store, 4).done());
        for (const auto& run : runs) {
            const LevelRecord r = SaveLevelRun(*store, log, 4, run.stars, run.ms);
            EXPECT_EQ(r.stars, run.keptStars);
            EXPECT_EQ(r.bestMs, run.keptMs);
            EXPECT_FALSE(store->HasPendingChanges());
        }
    }
    auto reopened = SettingsStore::Open(path.string(), log);
    EXPECT_EQ(reopened->GetInt("levelStars4"), 3);
    EXPECT_EQ(reopened->GetInt("levelBestTime4"), 39000);
    reopened->SetInt("levelStars7", 9);  // edited by hand: read as the most a run can earn
    EXPECT_EQ(TotalStars(*reopened, 7), 6);
    std::filesystem::remove(path);
}

TEST(LevelRecordTest, StarsAndTimesReadAsPlayersSeeThem) {
    EXPECT_EQ(StarsText(0), "\u2606\u2606\u2606");
    EXPECT_EQ(StarsText(2), "\u2605\u2605\u2606");
    EXPECT_EQ(TimeText(8140), "8.1 s");
    EXPECT_EQ(TimeText(59960), "1:00.0");
    EXPECT_EQ(TimeText(65320), "1:05.3");
}

}  // namespace
}  // namespace gw
