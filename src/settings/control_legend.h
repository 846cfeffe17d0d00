#pragma once
// A short legend of the current machine's controls, in the words of the device the player used
// last (ControlBindings::lastDevice): the keys, the gamepad inputs, or what to do on the screen.
// On touch each axis names its on-screen control: the buttons' labels, or which stick and which
// way. The machine's controls are the axes of the active on-screen controls (TouchButton, TouchStick)
// of the loaded scenes, read through the lever pattern; each is named by the caption the level
// gives its on-screen control (a Text named "Caption" beside it), else by the bindings' name for
// the axis, since one axis ("Vertical") drives a hook on one level and the wheels on another.
// Keys and gamepad inputs are followed by the arrow of the on-screen button that does the same
// ("Drive: O ▼ / U ▲"), so a player can tell which key is which way.
// Camera and pause lines follow. Put it on
// an object with a Text; the text is refreshed when the device, the bindings or the controls
// change.
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/input/input_code.h"

namespace gw {

template <class T>
class TypeBuilder;
class Text;

class ControlLegend : public Component {
public:
    static void Register(TypeBuilder<ControlLegend>& t);
    void Update() override;

    // The legend for `device` and the given machine axes, one line each.
    std::string Compose(InputDevice device, const std::vector<std::string>& axes);
    // The axes the active on-screen controls drive, in scene order.
    std::vector<std::string> MachineAxes();

private:
    std::string Name(const std::string& axis);
    void FitPanel(const Text& text);

    static constexpr float kLineSpacing = 1.2f;  // a line's height for its font size (DejaVu Sans)

    int revision_ = -1;
    InputDevice device_ = InputDevice::Keyboard;
    std::vector<std::string> axes_;
    std::map<std::string, std::string> touchHints_;  // axis -> "◀ / ▶", "right stick ↕"
    std::map<std::string, std::string> captions_;    // axis -> "Boom length"
    std::map<std::pair<std::string, int>, std::string> glyphs_;  // (axis, sign) -> its button's "▲"
};

}  // namespace gw
