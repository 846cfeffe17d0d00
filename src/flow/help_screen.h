#pragma once
// The help screen's text: the controls of every machine for keyboard, gamepad and touch. The
// machines, their axes and the words for them come from the player's bindings (ControlBindings:
// the table of data/input_bindings.json, its "machines" in their own words, with the player's
// rebindings and lever pattern), so the help says what the game really does; a first block lists
// what works with every machine (the camera, pause). Level data adds a line on the touch controls
// per machine. Written each time the screen opens, so a rebinding made in the settings shows.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class Text;
class ControlBindings;

struct MachineHelp {
    std::string machine;  // a machine of the bindings table, or HelpScreen::kEveryMachine
    std::string touch;    // how its on-screen controls work
    static void Register(TypeBuilder<MachineHelp>& t);
};

class HelpScreen : public Component {
public:
    static constexpr const char* kEveryMachine = "Camera and pause";

    // Level data.
    std::vector<MachineHelp> machines;
    std::vector<Ref<Text>> columns;  // the blocks are shared out over these, in order

    // One block: the machine's name, one line per bound axis ("  Swing: Left / Right   pad: Left
    // stick left / Left stick right"), then its touch line. Axes no key or button drives are left out.
    static std::string Describe(ControlBindings& bindings, const std::string& machine,
                                const std::vector<std::string>& axes, const std::string& touch);
    // Every block, in order: what works with every machine and in the menus (the axes no machine
    // claims), then the table's machines.
    std::vector<std::string> Blocks(ControlBindings& bindings) const;

    void OnEnable() override;
    static void Register(TypeBuilder<HelpScreen>& t);
};

}  // namespace gw
