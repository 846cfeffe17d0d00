// {"ad": "close"} closes the full-screen ad on screen; {"ad": "click"} taps the ad on screen or
// delivered. Either fails the check when there is no such ad.
#include <nlohmann/json.hpp>

#include "app/scenario/run.h"
#include "platform/core/engine.h"
#include "platform/net/ad_network_system.h"

namespace gw {

namespace {

Status CheckAd(const ScenarioStep& step, const ScenarioFile&) {
    if (step.value() != "close" && step.value() != "click") return Error{"\"ad\" must be \"close\" or \"click\""};
    return {};
}

StepOutcome RunAd(ScenarioRun& run, const ScenarioStep& step) {
    AdClient& client = Ads(run.engine());
    if (step.value() == "close") {
        if (!client.CloseFullScreen()) return FailedCheck(step, "no full-screen ad is on screen to close");
    } else if (!client.Click()) {
        return FailedCheck(step, "no ad is on screen or delivered to tap");
    }
    return {};
}

}  // namespace

extern const StepKind kAdStep{"ad", {}, {}, CheckAd, RunAd};

}  // namespace gw
