#pragma once
// What the player has achieved in each level, kept in the settings store beside the saved progress
// under keys of our own: "levelStars<N>" (1 to 3, the best so far; absent = never finished) and
// "levelBestTime<N>" (the quickest finish in milliseconds). A worse run never lowers either.
#include <string>

namespace gw {

class SettingsStore;
class Log;

inline constexpr int kMaxStars = 3;

struct LevelRecord {
    int stars = 0;   // 0 = not finished yet
    int bestMs = 0;  // meaningful only once finished
    bool done() const { return stars > 0; }
};

std::string LevelStarsKey(int level);
std::string LevelBestTimeKey(int level);

LevelRecord ReadLevelRecord(const SettingsStore& store, int level);
// Merges one finished run into the stored record and saves at once (the store's Save: on disk
// when this returns, or one log line when it could not be). Returns the record as now stored.
LevelRecord SaveLevelRun(SettingsStore& store, Log& log, int level, int stars, int ms);
int TotalStars(const SettingsStore& store, int levels);

// "★★☆": earned stars filled, the rest hollow.
std::string StarsText(int stars);
// "41.2 s" under a minute, "1:05.3" from one.
std::string TimeText(int ms);

}  // namespace gw
