/*
 * Turns input codes into text and back. Id and FromId form a pair built on SDL's own names and
 * serve for saving, while DisplayName gives the wording for players through ButtonNames and
 * AxisHalfName. A new kind of input needs a branch in each of the three.
 */
#include "platform/input/input_code.h"

#include <map>

#include <SDL2/SDL.h>

namespace gw {

namespace {

// Keyed by SDL's button strings; DisplayName shows SDL's string for a button not listed here.
const std::map<std::string, std::string>& ButtonNames() {
    static const std::map<std::string, std::string> names{
        {"a", "A button"}, {"b", "B button"}, {"x", "X button"}, {"y", "Y button"},
        {"back", "Back"}, {"guide", "Guide"}, {"start", "Start"},
        {"leftstick", "Left stick press"}, {"rightstick", "Right stick press"},
        {"leftshoulder", "Left bumper"}, {"rightshoulder", "Right bumper"},
        {"dpup", "D-pad up"}, {"dpdown", "D-pad down"}, {"dpleft", "D-pad left"}, {"dpright", "D-pad right"}};
    return names;
}

std::string AxisHalfName(const std::string& axis, bool positive) {
    // Triggers come first, because "lefttrigger" also begins with "left" and would be read as a
    // stick.
    if (axis == "lefttrigger") return "Left trigger";
    if (axis == "righttrigger") return "Right trigger";
    const std::string side = axis.rfind("left", 0) == 0 ? "Left stick " : "Right stick ";
    // The last letter tells the direction: "lefty" with the positive half gives "Left stick down",
    // "leftx" gives "Left stick right".
    const bool vertical = !axis.empty() && axis.back() == 'y';
    // SDL's stick y grows downwards.
    if (vertical) return side + (positive ? "down" : "up");
    return side + (positive ? "right" : "left");
}

}  // namespace

bool InputCode::isStick() const {
    // Triggers are pad axes too, but are left out here, so the lever pattern does not move them.
    return isPadAxis() && code != SDL_CONTROLLER_AXIS_TRIGGERLEFT && code != SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

std::string InputCode::Id() const {
    switch (kind) {
        case Kind::Key: return std::string("key:") + SDL_GetKeyName(code);
        case Kind::PadButton: {
            const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(code));
            // The "?" stands in for a code SDL has no name for; FromId rejects such an id.
            return std::string("button:") + (n ? n : "?");
        }
        case Kind::PadAxisPlus:
        case Kind::PadAxisMinus: {
            const char* n = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(code));
            return std::string("axis:") + (n ? n : "?") + (kind == Kind::PadAxisPlus ? "+" : "-");
        }
    }
    return "";
}

std::optional<InputCode> InputCode::FromId(std::string_view id) {
    // Split at the first colon, so the colon key, saved as "key::", keeps ":" as its name.
    const auto colon = id.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string kind(id.substr(0, colon));
    std::string name(id.substr(colon + 1));
    // Must precede name.back() below, which is undefined on an empty string. It also rejects
    // "key:", the id of a key without a name.
    if (name.empty()) return std::nullopt;
    if (kind == "key") {
        const SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
        if (k == SDLK_UNKNOWN) return std::nullopt;
        return Key(static_cast<int>(k));
    }
    if (kind == "button") {
        const auto b = SDL_GameControllerGetButtonFromString(name.c_str());
        if (b == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
        return Button(static_cast<int>(b));
    }
    if (kind == "axis") {
        const char sign = name.back();
        if (sign != '+' && sign != '-') return std::nullopt;
        // For "axis:lefty-" the sign is taken off first, leaving "lefty", the form SDL knows.
        name.pop_back();
        const auto a = SDL_GameControllerGetAxisFromString(name.c_str());
        if (a == SDL_CONTROLLER_AXIS_INVALID) return std::nullopt;
        return AxisHalf(static_cast<int>(a), sign == '+');
    }
    return std::nullopt;
}

std::string InputCode::DisplayName() const {
    switch (kind) {
        case Kind::Key: {
            const std::string n = SDL_GetKeyName(code);
            // SDL returns an empty string for a key without a name, so the number is shown
            // instead.
            return n.empty() ? "key " + std::to_string(code) : n;
        }
        case Kind::PadButton: {
            const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(code));
            if (!n) return "button " + std::to_string(code);
            auto it = ButtonNames().find(n);
            return it == ButtonNames().end() ? std::string(n) : it->second;
        }
        case Kind::PadAxisPlus:
        case Kind::PadAxisMinus: {
            const char* n = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(code));
            return AxisHalfName(n ? n : "", kind == Kind::PadAxisPlus);
        }
    }
    return "";
}

// BindingKey builds these words into the settings keys, so changing one cuts off the rebindings
// saved under it.
const char* DeviceName(InputDevice device) {
    switch (device) {
        case InputDevice::Keyboard: return "keyboard";
        case InputDevice::Gamepad: return "gamepad";
        case InputDevice::Touch: return "touch";
    }
    return "";
}

}  // namespace gw
