// {"expect": {path: expected, ...}}: every value path holds its expected value (see compare.h).
#include <nlohmann/json.hpp>

#include "app/scenario/compare.h"
#include "app/scenario/run.h"
#include "app/scenario/value_paths.h"

namespace gw {

namespace {

// An empty object is refused, as it would pass without checking anything. Only the expected values
// are judged here; the paths are first read when the step runs.
Status CheckExpect(const ScenarioStep& step, const ScenarioFile&) {
    const Json& v = step.value();
    if (!v.is_object() || v.empty()) return Error{"\"expect\" must map value paths to expected values"};
    for (auto it = v.begin(); it != v.end(); ++it)
        if (Status st = CheckExpectedShape(it.value()); !st)
            return Error{"expected value of '" + it.key() + "': " + st.error()};
    return {};
}

// Stops at the first path that fails, so later ones go unreported. A path that cannot be read
// gives a bad file (2), while a readable one with another value gives a failed check (1).
StepOutcome RunExpect(ScenarioRun& run, const ScenarioStep& step) {
    const Json& checks = step.value();
    for (auto it = checks.begin(); it != checks.end(); ++it) {
        auto actual = ReadValuePath(run.engine(), it.key());
        if (!actual.ok()) return BadStep(step, actual.error());
        if (!ValueMatches(it.value(), *actual))
            return FailedCheck(step, it.key() + ": expected " + DescribeExpected(it.value()) + ", actual " +
                                         FormatValue(*actual));
    }
    return {};
}

}  // namespace

extern const StepKind kExpectStep{"expect", {}, {}, CheckExpect, RunExpect};

}  // namespace gw
