// {"print": path} or {"print": [paths]} writes "= path value" lines, for reading a run.
#include <nlohmann/json.hpp>

#include "app/scenario/compare.h"
#include "app/scenario/run.h"
#include "app/scenario/value_paths.h"

namespace gw {

namespace {

Status CheckPrint(const ScenarioStep& step, const ScenarioFile&) {
    const Json& v = step.value();
    if (v.is_string()) return {};
    if (!v.is_array()) return Error{"\"print\" must be a value path or an array of them"};
    // An empty array passes: the step then prints no lines and succeeds.
    for (auto& p : v)
        if (!p.is_string()) return Error{"\"print\" must list value paths"};
    return {};
}

StepOutcome RunPrint(ScenarioRun& run, const ScenarioStep& step) {
    const Json& v = step.value();
    std::vector<std::string> paths;
    if (v.is_string()) paths.push_back(v.get<std::string>());
    else
        for (auto& p : v) paths.push_back(p.get<std::string>());
    // Each value is read just before its line is written, so the lines ahead of a bad path have
    // already gone out when the step fails, and the paths after it are not read.
    for (auto& path : paths) {
        auto value = ReadValuePath(run.engine(), path);
        if (!value.ok()) return BadStep(step, value.error());
        run.out() << "= " << path << " " << FormatValue(*value) << '\n';
    }
    // Lines end in a plain newline, so this single flush pushes out the whole step's output.
    run.out() << std::flush;
    return {};
}

}  // namespace

extern const StepKind kPrintStep{"print", {}, {}, CheckPrint, RunPrint};

}  // namespace gw
