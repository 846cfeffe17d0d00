#pragma once
// Runs the steps of a scenario on an engine that has its first scene loaded. Steps run between
// frames; `frames` and `seconds` step the engine by exactly 1/frame_rate per frame.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/scenario_file.h"

namespace gw {

class Engine;

enum class Verdict { Passed = 0, CheckFailed = 1, BadFile = 2 };

struct StepOutcome {
    Verdict verdict = Verdict::Passed;
    std::string message;
    bool passed() const { return verdict == Verdict::Passed; }
};

class ScenarioRun {
public:
    // Starts capturing the engine's log (and echoing it to `out`) at once, so construct it before
    // anything is loaded.
    ScenarioRun(Engine& engine, const ScenarioFile& file, std::ostream& out);
    ~ScenarioRun();
    ScenarioRun(const ScenarioRun&) = delete;
    ScenarioRun& operator=(const ScenarioRun&) = delete;

    StepOutcome Run(const ScenarioStep& step);
    // Every log line written since construction.
    const std::vector<std::string>& logLines() const { return lines_; }
    long long framesRun() const { return frames_; }

private:
    StepOutcome RunStep(const ScenarioStep& step);
    StepOutcome RunFrames(const ScenarioStep& step, long long frames);
    StepOutcome Call(const ScenarioStep& step);
    StepOutcome Set(const ScenarioStep& step);
    StepOutcome Place(const ScenarioStep& step);
    StepOutcome Print(const ScenarioStep& step);
    StepOutcome Expect(const ScenarioStep& step);
    StepOutcome ExpectLog(const ScenarioStep& step);
    StepOutcome SceneLoadFailure(const ScenarioStep& step) const;

    Engine& engine_;
    const ScenarioFile& file_;
    std::ostream& out_;
    int sink_ = 0;
    std::vector<std::string> lines_;
    size_t logMark_ = 0;      // first line not yet seen by an expect_log
    size_t windowStart_ = 0;  // first line that the current run of expect_log steps checks
    std::optional<StepKind> previousKind_;
    long long frames_ = 0;
    float frameDelta_;
};

// Messages name the step by its index and kind.
StepOutcome BadStep(const ScenarioStep& step, const std::string& message);
StepOutcome FailedCheck(const ScenarioStep& step, const std::string& message);

// The pointer steps (click, tap, pointer, drag), sent to the UI elements at their paths.
// A pointer step with a screen point goes through the pointer input as a finger would (hit test,
// drag threshold, click on release).
StepOutcome RunPointerStep(Engine& engine, const ScenarioStep& step);

// Keys and gamepad controls sent through the player's bindings (ControlBindings), as the window
// build sends them: `key_down`/`key_up` name a key ("W", "Up", "Escape"); `pad` names an axis
// ("righty", value in [-1, 1]) or a button ("a", value 1 down, 0 up) of pad 0.
StepOutcome RunDeviceStep(Engine& engine, const ScenarioStep& step);

}  // namespace gw
