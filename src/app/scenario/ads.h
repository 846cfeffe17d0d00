#pragma once
// The ad network in scenarios: the top-level keys "ads" (the scripted network's answers) and
// "store". The step {"ad": ...} is in steps/ad.cpp, the values ads:* and analytics:* in values/ads.cpp.
#include "platform/core/result.h"
#include "platform/core/type_registry.h"

namespace gw {

class Engine;
struct ScenarioFile;

// Reads "ads" and "store" of the scenario document into `f`.
Status ReadAdsKeys(const Json& doc, ScenarioFile& f);
// Installs the scripted network and the store before the first scene loads.
void ConfigureAds(Engine& engine, const ScenarioFile& f);

}  // namespace gw
