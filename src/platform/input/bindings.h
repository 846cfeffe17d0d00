#pragma once
// Keyboard and gamepad bindings onto the named axes of the touch rig, read from a JSON table
// (data/input_bindings.json):
//
//   { "deadZone": 0.2,
//     "keys":           [ {"key": "Left", "axis": "ExcvatorBody", "value": -1} ],
//     "gamepadAxes":    [ {"control": "lefty", "axis": "ExcvatorArm", "scale": -1} ],
//     "gamepadButtons": [ {"button": "dpleft", "axis": "MCLR", "value": -1} ] }
//
// Key names are SDL's ("Left", "W", "7", "Keypad 8"), gamepad names SDL_GameController's
// ("leftx", "righttrigger", "dpup", "a"). One key or control may feed several axes, and several
// keys one axis: each writes its own share (Input::SetAxisSource) and the axis reads the sum.
//
// Keys: a held key holds its axes at `value`. Every key press that is not an auto-repeat is also
// a key-down for the next frame, passed to Input::PressKey with its SDL keycode unchanged: SDL's
// keycodes for printable keys are their characters, so digit 7 is 55, digit 0 is 48, Escape 27.
//
// Gamepad axes: values in [-1, 1] (sticks; SDL's y points down, hence the scale -1 for "up is
// +1") or [0, 1] (triggers) lose a dead zone around rest and are rescaled to the full range;
// deflections of 0.95 or more read as exactly 1, because machines that read an axis digitally only
// react to a full deflection.
#include <set>
#include <string>
#include <vector>

#include "platform/core/result.h"

namespace gw {

class Input;

struct InputBindingTable {
    struct Key {
        int keycode = 0;
        std::string axis;
        float value = 1;
    };
    struct PadAxis {
        int control = 0;  // SDL_GameControllerAxis
        std::string axis;
        float scale = 1;
    };
    struct PadButton {
        int button = 0;  // SDL_GameControllerButton
        std::string axis;
        float value = 1;
    };
    float deadZone = 0.2f;
    std::vector<Key> keys;
    std::vector<PadAxis> padAxes;
    std::vector<PadButton> padButtons;
};

// Errors name the entry ("keys[3]: unknown key 'Lft'").
Result<InputBindingTable> ParseInputBindings(const std::string& jsonText);
Result<InputBindingTable> LoadInputBindings(const std::string& path);

// Names to show a player: SDL's key names ("Left", "W"), gamepad control and button names ("leftx", "a").
std::string KeyName(int keycode);
std::string PadAxisName(int control);
std::string PadButtonName(int button);

class InputBindings {
public:
    InputBindings(Input& input, InputBindingTable table) : input_(input), table_(std::move(table)) {}

    void KeyDown(int keycode, bool repeat);
    void KeyUp(int keycode);
    // `value` as SDL reports it, scaled to [-1, 1] (sticks) or [0, 1] (triggers).
    void PadAxis(int pad, int control, float value);
    void PadButton(int pad, int button, bool down);
    // Lets go of everything one pad holds (it was unplugged).
    void PadRemoved(int pad);
    // Lets go of every held key and control (the window lost focus).
    void ReleaseAll();

    const InputBindingTable& table() const { return table_; }
    // The dead zone and full-deflection rule above.
    static float Shape(float raw, float deadZone);

private:
    struct Held {
        std::string source;
        std::string axis;
        bool operator<(const Held& o) const { return source < o.source || (source == o.source && axis < o.axis); }
    };
    void Hold(const std::string& source, const std::string& axis, float value);

    Input& input_;
    InputBindingTable table_;
    std::set<Held> held_;
};

}  // namespace gw
