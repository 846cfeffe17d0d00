// {"place": path, "position": [x, y, z]} moves the object to that world position.
#include <nlohmann/json.hpp>

#include "app/scenario/run.h"
#include "app/scenario/step_shape.h"
#include "app/scenario/value_paths.h"
#include "platform/core/engine.h"

namespace gw {

namespace {

Status CheckPlace(const ScenarioStep& step, const ScenarioFile& file) {
    // The path is checked first, so a step with both parts wrong reports the path and not the
    // position.
    if (Status st = CheckObjectPath(step, file); !st) return st;
    if (!IsVec3(step.body["position"])) return Error{"\"position\" must be [x, y, z] of floats"};
    return {};
}

StepOutcome RunPlace(ScenarioRun& run, const ScenarioStep& step) {
    // The path is looked up when the step runs, so a path that finds no object ends in BadStep
    // here.
    auto object = FindScenarioObject(run.engine(), step.value().get<std::string>());
    if (!object.ok()) return BadStep(step, object.error());
    // The indexing and conversions below test nothing; they rely on CheckPlace having accepted
    // three floats.
    const Json& p = step.body["position"];
    (*object)->node().SetPosition({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
    return {};
}

}  // namespace

extern const StepKind kPlaceStep{"place", {"position"}, {}, CheckPlace, RunPlace};

}  // namespace gw
