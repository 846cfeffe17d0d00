#pragma once
// The help screen's text: the controls of every machine for keyboard, gamepad and touch. Keys and
// gamepad controls are read from the input bindings (data/input_bindings.json), so the help says
// what the game really does; the touch controls are described in level data.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class Text;
struct InputBindingTable;

struct AxisHelp {
    std::string axis;   // a control axis of the touch rig
    std::string label;  // what it does, for the player ("Swing")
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
    std::string bindings = "input_bindings.json";  // under the data folder
    std::vector<MachineHelp> machines;
    std::vector<Ref<Text>> columns;  // the machines are shared out over these, in order

    // One machine's block: its name, one line per axis ("Swing: Left / Right · gamepad leftx"),
    // then its touch controls.
    static std::string Describe(const InputBindingTable& table, const MachineHelp& machine);

    void Start() override;
    static void Register(TypeBuilder<HelpScreen>& t);
};

}  // namespace gw
