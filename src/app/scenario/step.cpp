/*
 * Builds the two failing outcomes of a step; the verdict tells them apart and the message opens
 * with the step's place, as in "steps[3] (expect): ".
 */
#include "app/scenario/step.h"

namespace gw {

namespace {

std::string Where(const ScenarioStep& step) {
    return "steps[" + std::to_string(step.index) + "] (" + step.kind->name + ")";
}

}  // namespace

StepOutcome BadStep(const ScenarioStep& step, const std::string& message) {
    return {Verdict::BadFile, Where(step) + ": " + message};
}

StepOutcome FailedCheck(const ScenarioStep& step, const std::string& message) {
    return {Verdict::CheckFailed, Where(step) + ": " + message};
}

}  // namespace gw
