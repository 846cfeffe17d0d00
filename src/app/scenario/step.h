#pragma once
// A step of a scenario and the kind it is. Each kind is written once, in its file under steps/: the
// key that names it, the keys it takes beside that one, the check of their shape (run when the file
// is read, before anything runs) and what it does when run. step_kinds.cpp lists the kinds.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"
#include "platform/core/type_registry.h"

namespace gw {

struct ScenarioFile;
class ScenarioRun;
struct ScenarioStep;

enum class Verdict { Passed = 0, CheckFailed = 1, BadFile = 2 };

struct StepOutcome {
    Verdict verdict = Verdict::Passed;
    std::string message;
    bool passed() const { return verdict == Verdict::Passed; }
};

struct StepKind {
    const char* name;                   // the key that names the kind ("frames", "expect_log", ...)
    std::vector<const char*> required;  // keys beside the kind's own
    std::vector<const char*> optional;
    // Called once the step's keys are known ones and the required ones are there. What can only be
    // known while running (object paths, properties) is left to `run`.
    Status (*check)(const ScenarioStep& step, const ScenarioFile& file);
    StepOutcome (*run)(ScenarioRun& run, const ScenarioStep& step);
};

struct ScenarioStep {
    const StepKind* kind = nullptr;
    int index = 0;  // position in "steps", for messages
    Json body;      // the step's JSON object, shape already checked
    const Json& value() const { return body.at(kind->name); }
    bool Is(std::string_view kindName) const { return kind && kind->name == kindName; }
};

// Messages name the step by its index and kind.
StepOutcome BadStep(const ScenarioStep& step, const std::string& message);
StepOutcome FailedCheck(const ScenarioStep& step, const std::string& message);

}  // namespace gw
