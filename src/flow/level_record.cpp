/*
 * Reads, merges and formats the stars and best time kept per level in the settings store.
 * SaveLevelRun starts from ReadLevelRecord, so a new run is compared with values already brought
 * into range, and the two text functions turn stars and milliseconds into what the player sees.
 */
#include "flow/level_record.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/services/settings_store.h"

namespace gw {

std::string LevelStarsKey(int level) { return "levelStars" + std::to_string(level); }
std::string LevelBestTimeKey(int level) { return "levelBestTime" + std::to_string(level); }

LevelRecord ReadLevelRecord(const SettingsStore& store, int level) {
    LevelRecord r;
    // A value edited out of range reads as the nearest that a run could have stored.
    r.stars = std::clamp(store.GetInt(LevelStarsKey(level), 0), 0, kMaxStars);
    r.bestMs = std::max(0, store.GetInt(LevelBestTimeKey(level), 0));
    return r;
}

LevelRecord SaveLevelRun(SettingsStore& store, Log& log, int level, int stars, int ms) {
    LevelRecord r = ReadLevelRecord(store, level);
    // A missing time reads as 0, which min would keep as an unbeatable best, so the first finish
    // takes its own time.
    const bool hadTime = r.done() && store.HasKey(LevelBestTimeKey(level));
    r.bestMs = hadTime ? std::min(r.bestMs, ms) : ms;
    // A finished run counts as at least one star, since zero stars means not finished.
    r.stars = std::max(r.stars, std::clamp(stars, 1, kMaxStars));
    store.SetInt(LevelStarsKey(level), r.stars);
    store.SetInt(LevelBestTimeKey(level), r.bestMs);
    if (Status saved = store.Save(); !saved) log.Write("level record not saved: " + saved.error());
    return r;
}

int TotalStars(const SettingsStore& store, int levels) {
    int total = 0;
    for (int level = 1; level <= levels; ++level) total += ReadLevelRecord(store, level).stars;
    return total;
}

std::string StarsText(int stars) {
    std::string out;
    for (int i = 0; i < kMaxStars; ++i) out += i < stars ? "\u2605" : "\u2606";
    return out;
}

std::string TimeText(int ms) {
    // Rounds to the nearest tenth before the format is chosen, so 59960 ms becomes 600 tenths and
    // shows as "1:00.0", not "60.0 s". Negative times count as 0.
    const int tenths = (std::max(ms, 0) + 50) / 100;
    char buf[32];
    if (tenths < 600) std::snprintf(buf, sizeof buf, "%d.%d s", tenths / 10, tenths % 10);
    else std::snprintf(buf, sizeof buf, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    return buf;
}

}  // namespace gw
