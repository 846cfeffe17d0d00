// The scenario's keyboard and gamepad steps, sent through the player's bindings.
#include <SDL2/SDL.h>
#include <nlohmann/json.hpp>

#include "app/scenario_steps.h"
#include "platform/core/engine.h"
#include "platform/input/control_bindings.h"

namespace gw {

// Names are resolved here, when the step runs; parsing checked only that they are strings. An
// unknown name therefore gives a bad step, not a bad file. Pad input goes to pad 0.
StepOutcome RunDeviceStep(Engine& engine, const ScenarioStep& step) {
    ControlBindings& bindings = engine.System<ControlBindings>();
    const std::string name = step.value().get<std::string>();
    if (step.kind == StepKind::Pad) {
        const float value = step.body["value"].get<float>();
        // The name is tried as an axis first and as a button only if SDL knows no such axis.
        const auto axis = SDL_GameControllerGetAxisFromString(name.c_str());
        if (axis != SDL_CONTROLLER_AXIS_INVALID) {
            bindings.PadAxis(0, axis, value);
            return {};
        }
        const auto button = SDL_GameControllerGetButtonFromString(name.c_str());
        if (button == SDL_CONTROLLER_BUTTON_INVALID) return BadStep(step, "unknown gamepad axis or button '" + name + "'");
        // A button has no partial travel: 0 releases it and any other value, such as 0.5, presses
        // it.
        bindings.PadButton(0, button, value != 0);
        return {};
    }
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return BadStep(step, "unknown key '" + name + "'");
    if (step.kind == StepKind::KeyDown) bindings.KeyDown(key, false);
    else bindings.KeyUp(key);
    return {};
}

}  // namespace gw
