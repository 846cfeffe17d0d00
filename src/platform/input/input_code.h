#pragma once
// One physical input a binding can name: a keyboard key, a gamepad button, or one half of a
// gamepad axis (a stick pushed one way, a trigger pulled). Halves let one stick direction be bound
// on its own, as players rebind "stick up" and "stick down" separately.
//
// Stored form (settings, binding tables): "key:Up", "button:a", "axis:lefty-", "axis:righttrigger+",
// with SDL's key and game-controller names.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace gw {

enum class InputDevice { Keyboard, Gamepad, Touch };

struct InputCode {
    enum class Kind { Key, PadButton, PadAxisPlus, PadAxisMinus };
    Kind kind = Kind::Key;
    int code = 0;  // SDL keycode, SDL_GameControllerButton or SDL_GameControllerAxis

    auto operator<=>(const InputCode&) const = default;

    static InputCode Key(int keycode) { return {Kind::Key, keycode}; }
    static InputCode Button(int button) { return {Kind::PadButton, button}; }
    static InputCode AxisHalf(int axis, bool positive) { return {positive ? Kind::PadAxisPlus : Kind::PadAxisMinus, axis}; }

    InputDevice device() const { return kind == Kind::Key ? InputDevice::Keyboard : InputDevice::Gamepad; }
    bool isPadAxis() const { return kind == Kind::PadAxisPlus || kind == Kind::PadAxisMinus; }
    // A half of a thumbstick axis (not a trigger): what the lever pattern moves between joints.
    bool isStick() const;

    std::string Id() const;
    static std::optional<InputCode> FromId(std::string_view id);
    // What a player reads: "Up", "W", "A button", "Left stick up", "Right trigger".
    std::string DisplayName() const;
};

const char* DeviceName(InputDevice device);  // "keyboard", "gamepad", "touch"

}  // namespace gw
