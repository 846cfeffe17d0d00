#pragma once
// The ad network and analytics in scenarios: the top-level keys "ads" (the scripted network's
// answers) and "store", the step {"ad": "close"} / {"ad": "click"}, and the values ads:* and
// analytics:*.
#include <optional>
#include <string>

#include "app/scenario_steps.h"
#include "platform/core/result.h"
#include "platform/core/type_registry.h"

namespace gw {

class Engine;
struct ScenarioFile;

// Reads "ads" and "store" of the scenario document into `f`.
Status ReadAdsKeys(const Json& doc, ScenarioFile& f);
// Installs the scripted network and the store before the first scene loads.
void ConfigureAds(Engine& engine, const ScenarioFile& f);
Status CheckAdStep(const Json& value);
StepOutcome RunAdStep(Engine& engine, const ScenarioStep& step);
// Null when `ns` is neither "ads" nor "analytics".
std::optional<Result<Json>> ReadAdsValue(Engine& engine, const std::string& ns, const std::string& name);

}  // namespace gw
