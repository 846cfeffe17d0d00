#include "flow/score_panel.h"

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
}
GW_REGISTER_COMPONENT(ScorePanel)

void ScorePanel::Show(const LevelRun& run, const LevelRecord& record, bool newBest) {
    if (stars) stars->text = StarsText(run.stars);
    std::string line = "Time " + TimeText(run.ms);
    if (!run.inPar) line += "  (over par)";
    if (time) time->text = line;
    if (best) best->text = "Best " + TimeText(record.bestMs) + (newBest ? "  new best!" : "");
}

void ScoreLevel(Engine& engine, int level, bool keep) {
    LevelScore* score = engine.FindObjectOfType<LevelScore>();
    if (!score) return;
    const LevelRun run = score->Finish();
    SettingsStore& store = Settings(engine);
    const LevelRecord before = ReadLevelRecord(store, level);
    const LevelRecord now = keep ? SaveLevelRun(store, engine.log(), level, run.stars, run.ms) : before;
    const bool newBest = keep && (!before.done() || run.ms < before.bestMs);
    engine.log().Write("Level score: " + std::to_string(run.stars) + " stars in " + TimeText(run.ms));
    if (ScorePanel* panel = engine.FindObjectOfType<ScorePanel>(true)) panel->Show(run, now, newBest);
}

}  // namespace gw
