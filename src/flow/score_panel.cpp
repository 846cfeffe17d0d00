/*
 * ScoreLevel drives the whole path: it finishes the LevelScore, reads the old record, saves the
 * run if it is to be kept, logs it and hands both to the panel. Show turns them into text and
 * skips a line whose Text is not set.
 */
#include "flow/score_panel.h"

#include <cstdio>

#include "flow/level_record.h"
#include "flow/level_score.h"
#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/services/settings.h"
#include "platform/services/settings_store.h"
#include "platform/ui/text.h"

namespace gw {

void ScorePanel::Register(TypeBuilder<ScorePanel>& t) {
    t.Field("stars", &ScorePanel::stars);
    t.Field("time", &ScorePanel::time);
    t.Field("best", &ScorePanel::best);
    t.Field("precision", &ScorePanel::precision);
}
GW_REGISTER_COMPONENT(ScorePanel)

void ScorePanel::Show(const LevelRun& run, const LevelRecord& record, bool newBest) {
    if (stars) stars->text = StarsText(run.stars);
    std::string line = "Time " + TimeText(run.ms);
    // `parTime` is in seconds and TimeText takes milliseconds: 90.5 becomes 90500. Par is
    // mentioned only when the run missed it.
    if (!run.inPar) line += " (par " + TimeText(static_cast<int>(run.parTime * 1000)) + ")";
    if (time) time->text = line;
    if (precision) precision->text = PrecisionText(run);
    if (best) best->text = "Best " + TimeText(record.bestMs) + (newBest ? "  new best!" : "");
}

// The first case that fits wins, so faults hide the placement: 1 gives "1 fault", 3 gives "3
// faults". The distance appears only for a measured placement without faults that is not `clean`.
std::string PrecisionText(const LevelRun& run) {
    char buf[96];
    if (run.faults > 0) {
        std::snprintf(buf, sizeof buf, "%d fault%s", run.faults, run.faults == 1 ? "" : "s");
        return buf;
    }
    if (!run.placementMeasured) return "Clean run";
    if (run.clean) return "On the mark";
    std::snprintf(buf, sizeof buf, "%.1f m off (%.1f m allowed)", static_cast<double>(run.offset),
                  static_cast<double>(run.offsetTolerance));
    return buf;
}

void ScoreLevel(Engine& engine, int level, bool keep) {
    LevelScore* score = engine.FindObjectOfType<LevelScore>();
    if (!score) return;
    const LevelRun run = score->Finish();
    SettingsStore& store = Settings(engine);
    // Must be read before SaveLevelRun, because the comparison below needs the best time as it was
    // without this run.
    const LevelRecord before = ReadLevelRecord(store, level);
    const LevelRecord now = keep ? SaveLevelRun(store, engine.log(), level, run.stars, run.ms) : before;
    // A first finish is a new best whatever its time; after that only a shorter time is, so
    // equalling a best of 61000 ms is not.
    const bool newBest = keep && (!before.done() || run.ms < before.bestMs);
    engine.log().Write("Level score: " + std::to_string(run.stars) + " stars in " + TimeText(run.ms));
    if (ScorePanel* panel = engine.FindObjectOfType<ScorePanel>(true)) panel->Show(run, now, newBest);
}

}  // namespace gw
