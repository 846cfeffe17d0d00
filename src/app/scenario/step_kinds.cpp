/*
 * Turns one JSON object of a scenario into a ScenarioStep by matching its keys against a fixed
 * table of kinds. The table decides the kind, the kind's key lists decide which other keys may or
 * must be there, and the kind's own check then judges the values. A kind missing from the table
 * cannot be used in a file, even if it is defined.
 */
#include "app/scenario/step_kinds.h"

#include <nlohmann/json.hpp>

namespace gw {

// Each is defined beside its run, in steps/ (kCallStep in steps/call.cpp; families share a file).
extern const StepKind kFramesStep, kSecondsStep, kAxisStep, kKeyStep, kKeyDownStep, kKeyUpStep, kPadStep,
    kClickStep, kPointerStep, kDragStep, kCallStep, kSetStep, kPlaceStep, kPrintStep, kExpectStep, kExpectLogStep,
    kAdStep, kTapStep;

namespace {

// A step naming two kinds is refused with the two that come first here.
const StepKind* const kKinds[] = {
    &kFramesStep,  &kSecondsStep, &kAxisStep, &kKeyStep, &kKeyDownStep, &kKeyUpStep, &kPadStep,   &kClickStep,
    &kPointerStep, &kDragStep,    &kCallStep, &kSetStep, &kPlaceStep,   &kPrintStep, &kExpectStep, &kExpectLogStep,
    &kAdStep,      &kTapStep,
};

// Compares the text, since key is a std::string, not the pointers.
bool Lists(const std::vector<const char*>& keys, const std::string& key) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

}  // namespace

const StepKind* FindStepKind(std::string_view name) {
    for (const StepKind* k : kKinds)
        if (name == k->name) return k;
    return nullptr;
}

Result<ScenarioStep> ReadStep(const Json& s, int index, const ScenarioFile& file) {
    if (!s.is_object()) return Error{"a step must be a JSON object"};
    const StepKind* found = nullptr;
    // The scan covers the whole table to catch a second kind, so no kind can take another kind's
    // name as one of its extra keys.
    for (const StepKind* k : kKinds) {
        if (!s.contains(k->name)) continue;
        if (found)
            return Error{std::string("a step has one kind, not both \"") + found->name + "\" and \"" + k->name + "\""};
        found = k;
    }
    if (!found) {
        std::string first = s.empty() ? std::string("(none)") : s.begin().key();
        return Error{"unknown step kind '" + first + "'"};
    }
    for (auto it = s.begin(); it != s.end(); ++it) {
        const std::string& key = it.key();
        if (key != found->name && !Lists(found->required, key) && !Lists(found->optional, key))
            return Error{"unknown key '" + key + "' in a \"" + found->name + "\" step"};
    }
    // Done before the kind's check, which may then read required keys without testing for them.
    for (const char* r : found->required)
        if (!s.contains(r)) return Error{std::string("a \"") + found->name + "\" step needs \"" + r + "\""};
    // The check reads its value through the step's kind and body, so the step is filled in first.
    ScenarioStep step{found, index, s};
    if (Status st = found->check(step, file); !st) return Error{st.error()};
    return step;
}

}  // namespace gw
