// {"set": path, "field": "Type.field", "value": v} writes a field of the object's component, as a
// scene file would; suffixes reach into it (see value_paths.h).
#include <nlohmann/json.hpp>

#include "app/scenario/run.h"
#include "app/scenario/step_shape.h"
#include "app/scenario/value_paths.h"
#include "platform/core/data_limits.h"

namespace gw {

namespace {

Status CheckSet(const ScenarioStep& step, const ScenarioFile& file) {
    if (Status st = CheckObjectPath(step, file); !st) return st;
    if (!step.body["field"].is_string()) return Error{"\"field\" must be \"Type.field\""};
    if (NestedDeeperThan(step.body["value"], kMaxValueDepth))
        return Error{"\"value\" nested deeper than " + std::to_string(kMaxValueDepth) + " levels"};
    return {};
}

StepOutcome RunSet(ScenarioRun& run, const ScenarioStep& step) {
    auto object = FindScenarioObject(run.engine(), step.value().get<std::string>());
    if (!object.ok()) return BadStep(step, object.error());
    Status s = WriteComponentValue(run.engine(), **object, step.body["field"].get<std::string>(), step.body["value"]);
    if (!s) return BadStep(step, s.error());
    return {};
}

}  // namespace

extern const StepKind kSetStep{"set", {"field", "value"}, {}, CheckSet, RunSet};

}  // namespace gw
