#pragma once
// The score block of the level-complete panel: the run's stars, its time against par, how precise
// it was (what cost the third star), the best time and whether this run set it. ScoreLevel is the one place a completed level is scored: it finishes
// the level's LevelScore, keeps the run in the stored record (a watched replay keeps nothing: the
// store has its run already) and shows it here.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class Text;
struct LevelRun;
struct LevelRecord;

class ScorePanel : public Component {
public:
    // Level data.
    Ref<Text> stars;
    Ref<Text> time;
    Ref<Text> best;
    Ref<Text> precision;

    void Show(const LevelRun& run, const LevelRecord& record, bool newBest);
    static void Register(TypeBuilder<ScorePanel>& t);
};

// What the run's precision was: "On the mark", "0.8 m off (0.5 m allowed)", "2 faults".
std::string PrecisionText(const LevelRun& run);

// Scores the active level `level` (no LevelScore: nothing to score, nothing shown).
void ScoreLevel(Engine& engine, int level, bool keep);

}  // namespace gw
