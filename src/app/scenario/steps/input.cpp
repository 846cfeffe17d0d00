// {"axis": name, "value": v} and {"key": code}: straight to the engine's input, past the bindings.
#include <nlohmann/json.hpp>

#include "app/scenario/run.h"
#include "app/scenario/step_shape.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace gw {

namespace {

Status CheckAxis(const ScenarioStep& step, const ScenarioFile&) {
    if (!step.value().is_string()) return Error{"\"axis\" must be an axis name"};
    float value = 0;
    return CheckNumber("value", step.body["value"], value);
}

StepOutcome RunAxis(ScenarioRun& run, const ScenarioStep& step) {
    run.engine().System<Input>().SetAxis(step.value().get<std::string>(), step.body["value"].get<float>());
    return {};
}

Status CheckKey(const ScenarioStep& step, const ScenarioFile&) {
    int key = 0;
    if (!step.value().is_number_integer()) return Error{"\"key\" must be a key code"};
    return CheckNumber("key", step.value(), key);
}

StepOutcome RunKey(ScenarioRun& run, const ScenarioStep& step) {
    run.engine().System<Input>().PressKey(step.value().get<int>());
    return {};
}

}  // namespace

extern const StepKind kAxisStep{"axis", {"value"}, {}, CheckAxis, RunAxis};
extern const StepKind kKeyStep{"key", {}, {}, CheckKey, RunKey};

}  // namespace gw
