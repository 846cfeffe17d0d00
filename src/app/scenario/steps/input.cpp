// {"axis": name, "value": v} and {"key": code}: straight to the engine's input, past the bindings.
// An axis takes only what a key or button gives it (-1, 0 or 1), so a run cannot hold a machine
// where no player could.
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
    if (Status s = CheckNumber("value", step.body["value"], value); !s) return s;
    if (value != -1 && value != 0 && value != 1)
        return Error{"\"value\" of an axis must be -1, 0 or 1, as a key or button gives it"};
    return {};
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
