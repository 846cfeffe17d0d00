#pragma once
// Runs the steps of a scenario on an engine that has its first scene loaded. Steps run between
// frames; `frames` and `seconds` step the engine by exactly 1/frame_rate per frame.
#include <ostream>
#include <string>
#include <vector>

#include "app/scenario/file.h"
#include "app/scenario/step.h"

namespace gw {

class Engine;

// The log lines that expect_log steps have seen.
struct LogWindow {
    size_t mark = 0;   // first line not yet seen by an expect_log
    size_t start = 0;  // first line that the current run of expect_log steps checks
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

    // For the steps' runs.
    Engine& engine() { return engine_; }
    const ScenarioFile& file() const { return file_; }
    std::ostream& out() { return out_; }
    // Null before the first step.
    const StepKind* previousKind() const { return previousKind_; }
    LogWindow& logWindow() { return logWindow_; }
    // Stops at the first frame after which a scene has failed to load.
    StepOutcome RunFrames(const ScenarioStep& step, long long frames);

private:
    StepOutcome SceneLoadFailure(const ScenarioStep& step) const;

    Engine& engine_;
    const ScenarioFile& file_;
    std::ostream& out_;
    int sink_ = 0;
    std::vector<std::string> lines_;
    LogWindow logWindow_;
    const StepKind* previousKind_ = nullptr;
    long long frames_ = 0;
    float frameDelta_;
};

}  // namespace gw
