// {"frames": n} and {"seconds": s}: the engine steps whole frames of exactly 1/frame_rate.
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/scenario/file.h"
#include "app/scenario/run.h"
#include "platform/core/json_number.h"
#include "platform/core/log_text.h"

namespace gw {

namespace {

// A step runs at most this many frames: longer runs are a mistake in the file, not a test.
constexpr long long kMaxStepFrames = 1000000;

Status CheckFrames(const ScenarioStep& step, const ScenarioFile&) {
    const Json& v = step.value();
    long long frames = -1;
    if (!v.is_number_integer() || !ReadNumber(v, frames) || frames < 0 || frames > kMaxStepFrames)
        return Error{"\"frames\" must be a whole number in [0, " + std::to_string(kMaxStepFrames) + "], not " +
                     Excerpt(v.dump())};
    return {};
}

StepOutcome RunFrames(ScenarioRun& run, const ScenarioStep& step) {
    return run.RunFrames(step, step.value().get<long long>());
}

Status CheckSeconds(const ScenarioStep& step, const ScenarioFile& file) {
    const Json& v = step.value();
    double seconds = -1;
    if (!ReadNumber(v, seconds) || seconds < 0 || seconds * file.frameRate > static_cast<double>(kMaxStepFrames))
        return Error{"\"seconds\" must be a number >= 0 of at most " + std::to_string(kMaxStepFrames) +
                     " frames, not " + Excerpt(v.dump())};
    return {};
}

// The count is rounded, never accumulated in floats.
StepOutcome RunSeconds(ScenarioRun& run, const ScenarioStep& step) {
    return run.RunFrames(step, std::llround(step.value().get<double>() * run.file().frameRate));
}

}  // namespace

extern const StepKind kFramesStep{"frames", {}, {}, CheckFrames, RunFrames};
extern const StepKind kSecondsStep{"seconds", {}, {}, CheckSeconds, RunSeconds};

}  // namespace gw
