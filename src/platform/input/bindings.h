#pragma once
// The default keyboard and gamepad bindings onto the named axes of the touch rig, read from a JSON
// table (data/input_bindings.json):
//
//   { "deadZone": 0.2,
//     "keys":           [ {"key": "Left", "axis": "ExcvatorBody", "value": -1} ],
//     "gamepadAxes":    [ {"control": "lefty", "axis": "ExcvatorArm", "scale": -1} ],
//     "gamepadButtons": [ {"button": "dpleft", "axis": "MCLR", "value": -1} ],
//     "axes":           { "ExcvatorArm": {"name": "Boom", "minus": "lower", "plus": "raise"} },
//     "leverSwap":      ["ExcvatorArm", "ExcvatorForeArm"],
//     "machines":       { "Tower crane": ["MCLR", "MCUD", {"axis": "Vertical", "name": "Hook"}] },
//     "menus":          ["Back"] }
//
// Key names are SDL's ("Left", "W", "7", "Keypad 8"), gamepad names SDL_GameController's
// ("leftx", "righttrigger", "dpup", "a"). A gamepad axis entry becomes two bindings, one per half
// of the axis (a trigger only has its + half): "lefty" with scale -1 puts stick up at +1 and stick
// down at -1. One input may feed several axes, and several inputs one axis.
//
// "axes" gives the names players read (help, legend, the rebinding list). "leverSwap" names the two
// axes that the excavator lever patterns exchange between the sticks (ControlBindings). "machines"
// lists the axes each machine works together: one key may serve axes of different machines (a
// player drives one at a time), and only an input shared within one machine is a conflict. An
// entry may be an object that also names the axis for that machine, as "axes" does, where one axis
// serves several machines in different words (the wheels of one, the hook of another). "menus"
// names the axes that act only in the menus, never with a machine, so a key they share with play
// (Escape: back, pause) is no conflict.
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/result.h"
#include "platform/input/input_code.h"

namespace gw {

struct AxisBinding {
    InputCode input;
    std::string axis;
    float value = 1;  // the axis value at full press or deflection

    bool operator==(const AxisBinding&) const = default;
};

// What a binding does, independent of the input: drive `axis` towards `sign` (+1 or -1).
struct ControlAction {
    std::string axis;
    int sign = 1;

    bool operator==(const ControlAction&) const = default;
    // Spelled out rather than defaulted as <=>: emscripten's C++ library has no <=> on strings yet.
    bool operator<(const ControlAction& o) const { return std::tie(axis, sign) < std::tie(o.axis, o.sign); }
    // "ExcvatorArm+" / "ExcvatorArm-": names of settings keys and UI rows.
    std::string Id() const { return axis + (sign > 0 ? "+" : "-"); }
};

struct AxisLabel {
    std::string name;   // "Boom"
    std::string minus;  // "lower"
    std::string plus;   // "raise"
};

struct InputBindingTable {
    float deadZone = 0.2f;
    std::vector<AxisBinding> bindings;  // in table order: keys, gamepad axes, gamepad buttons
    std::map<std::string, AxisLabel, std::less<>> labels;
    std::pair<std::string, std::string> leverSwap;
    std::map<std::string, std::vector<std::string>, std::less<>> machines;  // machine -> its axes
    // machine -> axis -> the machine's own words for it, where they differ from `labels`
    std::map<std::string, std::map<std::string, AxisLabel, std::less<>>, std::less<>> machineLabels;
    std::vector<std::string> menus;
};

// Errors name the entry ("keys[3]: unknown key 'Lft'").
Result<InputBindingTable> ParseInputBindings(const std::string& jsonText);
Result<InputBindingTable> LoadInputBindings(const std::string& path);

// A raw gamepad axis value with the dead zone taken off and rescaled to the full range;
// deflections of 0.95 or more read as exactly 1, because machines that read an axis digitally only
// react to a full deflection.
float ShapeAxis(float raw, float deadZone);

}  // namespace gw
