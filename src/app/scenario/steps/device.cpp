// Keys and gamepad controls sent through the player's bindings (ControlBindings), as the window
// build sends them: `key_down`/`key_up` name a key ("W", "Up", "Escape"); `pad` names an axis
// ("righty", value in [-1, 1]) or a button ("a", value 1 down, 0 up) of pad 0; other values are a
// bad file, since no pad gives them.
#include <SDL2/SDL.h>
#include <nlohmann/json.hpp>

#include "app/scenario/run.h"
#include "app/scenario/step_shape.h"
#include "platform/core/engine.h"
#include "platform/input/control_bindings.h"

namespace gw {

namespace {

Status CheckKeyName(const ScenarioStep& step, const ScenarioFile&) {
    if (!step.value().is_string()) return Error{std::string("\"") + step.kind->name + "\" must be a key name"};
    return {};
}

StepOutcome SendKey(ScenarioRun& run, const ScenarioStep& step, bool down) {
    const std::string name = step.value().get<std::string>();
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return BadStep(step, "unknown key '" + name + "'");
    ControlBindings& bindings = run.engine().System<ControlBindings>();
    if (down) bindings.KeyDown(key, false);
    else bindings.KeyUp(key);
    return {};
}

StepOutcome RunKeyDown(ScenarioRun& run, const ScenarioStep& step) { return SendKey(run, step, true); }
StepOutcome RunKeyUp(ScenarioRun& run, const ScenarioStep& step) { return SendKey(run, step, false); }

// Values as a pad gives them: a stick or trigger anywhere in [-1, 1], a button 1 (down) or 0 (up).
Status CheckPad(const ScenarioStep& step, const ScenarioFile&) {
    if (!step.value().is_string()) return Error{"\"pad\" must be a gamepad axis or button name"};
    const Json& value = step.body["value"];
    if (!value.is_number()) return Error{"\"value\" of a pad step must be a number"};
    float v = 0;
    if (Status s = CheckNumber("value", value, v); !s) return s;
    const std::string name = step.value().get<std::string>();
    if (SDL_GameControllerGetAxisFromString(name.c_str()) != SDL_CONTROLLER_AXIS_INVALID) {
        if (v < -1 || v > 1) return Error{"\"value\" of a pad axis must be in [-1, 1]"};
    } else if (v != 0 && v != 1) {
        return Error{"\"value\" of a pad button must be 1 (down) or 0 (up)"};
    }
    return {};
}

StepOutcome RunPad(ScenarioRun& run, const ScenarioStep& step) {
    ControlBindings& bindings = run.engine().System<ControlBindings>();
    const std::string name = step.value().get<std::string>();
    const float value = step.body["value"].get<float>();
    const auto axis = SDL_GameControllerGetAxisFromString(name.c_str());
    if (axis != SDL_CONTROLLER_AXIS_INVALID) {
        bindings.PadAxis(0, axis, value);
        return {};
    }
    const auto button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return BadStep(step, "unknown gamepad axis or button '" + name + "'");
    bindings.PadButton(0, button, value != 0);
    return {};
}

}  // namespace

extern const StepKind kKeyDownStep{"key_down", {}, {}, CheckKeyName, RunKeyDown};
extern const StepKind kKeyUpStep{"key_up", {}, {}, CheckKeyName, RunKeyUp};
extern const StepKind kPadStep{"pad", {"value"}, {}, CheckPad, RunPad};

}  // namespace gw
