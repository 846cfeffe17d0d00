// {"expect_log": ...} checks the log lines written since the previous expect_log (see log_check.h).
#include <nlohmann/json.hpp>

#include "app/scenario/log_check.h"
#include "app/scenario/run.h"

namespace gw {

extern const StepKind kExpectLogStep;

namespace {

Status CheckExpectLog(const ScenarioStep& step, const ScenarioFile&) { return CheckLogExpectationShape(step.value()); }

StepOutcome RunExpectLog(ScenarioRun& run, const ScenarioStep& step) {
    // No line can be written between two expect_log steps, so the second one would only ever see
    // nothing; instead consecutive ones check the same lines, as one step with an array would.
    LogWindow& window = run.logWindow();
    const std::vector<std::string>& lines = run.logLines();
    if (run.previousKind() != &kExpectLogStep) window.start = window.mark;
    std::vector<std::string> since(lines.begin() + static_cast<std::ptrdiff_t>(window.start), lines.end());
    window.mark = lines.size();
    if (Status s = CheckLog(step.value(), since); !s) return FailedCheck(step, s.error());
    return {};
}

}  // namespace

extern const StepKind kExpectLogStep{"expect_log", {}, {}, CheckExpectLog, RunExpectLog};

}  // namespace gw
