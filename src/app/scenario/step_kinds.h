#pragma once
// The step kinds a scenario knows, and reading one step of a file against them.
#include <string_view>

#include "app/scenario/step.h"

namespace gw {

// Null when no kind has that name.
const StepKind* FindStepKind(std::string_view name);

// The step at `index` of "steps": exactly one kind's key, only the keys that kind takes, and values
// of the shape it checks. `file` holds the top-level keys, already read.
Result<ScenarioStep> ReadStep(const Json& step, int index, const ScenarioFile& file);

}  // namespace gw
