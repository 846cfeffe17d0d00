#include "app/scenario/run.h"

#include "platform/core/engine.h"
#include "platform/input/device_input.h"
#include "platform/services/scene_manager.h"

namespace gw {

ScenarioRun::ScenarioRun(Engine& engine, const ScenarioFile& file, std::ostream& out)
    : engine_(engine), file_(file), out_(out), frameDelta_(static_cast<float>(1.0 / file.frameRate)) {
    sink_ = engine_.log().AddSink([this](const std::string& line) {
        lines_.push_back(line);
        out_ << line << '\n' << std::flush;
    });
}

ScenarioRun::~ScenarioRun() { engine_.log().RemoveSink(sink_); }

StepOutcome ScenarioRun::SceneLoadFailure(const ScenarioStep& step) const {
    const std::string& error = engine_.System<SceneManager>().lastError();
    if (error.empty()) return {};
    return BadStep(step, "a scene failed to load: " + error);
}

StepOutcome ScenarioRun::Run(const ScenarioStep& step) {
    StepOutcome r = step.kind->run(*this, step);
    previousKind_ = step.kind;
    if (!r.passed()) return r;
    // A load asked for by a handler this step runs at the next frame's end; one refused at once
    // (an unknown scene name) shows here.
    return SceneLoadFailure(step);
}

StepOutcome ScenarioRun::RunFrames(const ScenarioStep& step, long long frames) {
    for (long long i = 0; i < frames; ++i) {
        engine_.Step(engine_.System<DeviceInput>().NextFrameDelta(frameDelta_));
        ++frames_;
        if (StepOutcome r = SceneLoadFailure(step); !r.passed()) return r;
    }
    return {};
}

}  // namespace gw
