#pragma once
// The help screen's text: the controls of every machine for keyboard, gamepad and touch. Keys and
// gamepad controls are read from the player's bindings (ControlBindings: the defaults of
// data/input_bindings.json with the player's rebindings and lever pattern), so the help says what
// the game really does; the touch controls are described in level data. Written each time the
// screen opens, so a rebinding made in the settings shows.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class Text;
class ControlBindings;

struct AxisHelp {
    std::string axis;   // a control axis of the touch rig
    std::string label;  // what it does, for the player ("Swing"); empty: the bindings' name of the axis
    static void Register(TypeBuilder<AxisHelp>& t);
};

struct MachineHelp {
    std::string machine;
    std::vector<AxisHelp> axes;
    std::string touch;
    static void Register(TypeBuilder<MachineHelp>& t);
};

class HelpScreen : public Component {
public:
    // Level data.
    std::vector<MachineHelp> machines;
    std::vector<Ref<Text>> columns;  // the machines are shared out over these, in order

    // One machine's block: its name, one line per axis ("Swing: Left / Right   gamepad Left stick
    // left / Left stick right"), then its touch controls.
    static std::string Describe(ControlBindings& bindings, const MachineHelp& machine);

    void OnEnable() override;
    static void Register(TypeBuilder<HelpScreen>& t);
};

}  // namespace gw
