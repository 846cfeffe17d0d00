/*
 * Times a level, counts its faults and turns both, with the load's final offset, into a star
 * rating. Start notes the time, Fault adds to the count while the level runs, and the first Finish
 * freezes the result in run_.
 */
#include "flow/level_score.h"

#include <cmath>

#include "flow/level_record.h"
#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/services/settings.h"

namespace gw {

void LevelScore::Register(TypeBuilder<LevelScore>& t) {
    t.Field("title", &LevelScore::title);
    t.Field("parTime", &LevelScore::parTime);
    t.Field("load", &LevelScore::load);
    t.Field("target", &LevelScore::target);
    t.Field("offsetTolerance", &LevelScore::offsetTolerance);
    t.Field("elapsed", &LevelScore::elapsed);
    t.Field("faults", &LevelScore::faults);
    t.Field("offset", &LevelScore::offset);
    t.Field("stars", &LevelScore::stars);
    t.Op("Fault", &LevelScore::Fault);
}
GW_REGISTER_COMPONENT(LevelScore)

void LevelScore::Start() { startedAt_ = engine().time().time; }

void LevelScore::Fault() {
    // Faults after the finish are ignored, so the count keeps matching the stored run.
    if (!finished_) ++faults;
}

LevelRun LevelScore::Finish() {
    if (finished_) return run_;
    finished_ = true;
    elapsed = static_cast<float>(engine().time().time - startedAt_);
    bool placed = true;
    // Without a tolerance or either object, placed stays true and the clean star depends on faults
    // alone.
    if (offsetTolerance > 0 && load && target) {
        const glm::vec3 d = load->node().position() - target->node().position();
        // Height is left out: 3 along x and 4 along z give an offset of 5, whatever y is.
        offset = std::hypot(d.x, d.z);
        placed = offset <= offsetTolerance;
        run_.placementMeasured = true;
        run_.offset = offset;
        run_.offsetTolerance = offsetTolerance;
    }
    run_.parTime = parTime;
    run_.faults = faults;
    run_.ms = static_cast<int>(std::lround(elapsed * 1000.0));
    run_.inPar = elapsed <= parTime;
    run_.clean = faults == 0 && placed;
    // With a par of 60, a run of 58.2 s with one fault is in par but not clean: 1 + 1 + 0 = 2
    // stars.
    run_.stars = 1 + (run_.inPar ? 1 : 0) + (run_.clean ? 1 : 0);
    stars = run_.stars;
    return run_;
}

}  // namespace gw
