/*
 * Builds the help text each time the component is enabled. OnEnable deals the machines out in
 * consecutive runs, one run per text column, and Describe turns each machine into a block of lines
 * by asking the bindings which inputs drive its axes. Each column's text is replaced whole, so
 * nothing carries over from an earlier opening.
 */
#include "flow/help_screen.h"

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/input/control_bindings.h"
#include "platform/ui/text.h"

namespace gw {

void AxisHelp::Register(TypeBuilder<AxisHelp>& t) {
    t.Field("axis", &AxisHelp::axis);
    t.Field("label", &AxisHelp::label);
}

void MachineHelp::Register(TypeBuilder<MachineHelp>& t) {
    t.Field("machine", &MachineHelp::machine);
    t.Field("axes", &MachineHelp::axes);
    t.Field("touch", &MachineHelp::touch);
}

void HelpScreen::Register(TypeBuilder<HelpScreen>& t) {
    t.Field("machines", &HelpScreen::machines);
    t.Field("columns", &HelpScreen::columns);
}
GW_REGISTER_COMPONENT(HelpScreen)

namespace {

void Append(std::string& list, const std::string& item) { list += (list.empty() ? "" : " / ") + item; }

}  // namespace

std::string HelpScreen::Describe(ControlBindings& bindings, const MachineHelp& machine) {
    std::string out = machine.machine + "\n";
    for (const AxisHelp& a : machine.axes) {
        std::string keys, pad;
        // The negative direction comes first, so an axis lists its -1 inputs before its +1 inputs
        // for both devices.
        for (int sign : {-1, 1}) {
            const ControlAction action{a.axis, sign};
            for (const InputCode& c : bindings.InputsFor(action, InputDevice::Keyboard)) Append(keys, c.DisplayName());
            for (const InputCode& c : bindings.InputsFor(action, InputDevice::Gamepad)) Append(pad, c.DisplayName());
        }
        const std::string label = a.label.empty() ? bindings.AxisName(a.axis) : a.label;
        // An axis without a keyboard input still gets its line, while the gamepad part is left out
        // when empty.
        out += "  " + label + ": " + (keys.empty() ? std::string("no key") : keys);
        if (!pad.empty()) out += "   gamepad " + pad;
        out += "\n";
    }
    if (!machine.touch.empty()) out += "  Touch: " + machine.touch + "\n";
    return out;
}

void HelpScreen::OnEnable() {
    if (columns.empty()) return;
    ControlBindings& bindings = engine().System<ControlBindings>();
    // Rounds up so that no machine is left over: 7 machines in 3 columns give 3 per column, shared
    // out as 3, 3 and 1.
    const size_t perColumn = (machines.size() + columns.size() - 1) / columns.size();
    for (size_t c = 0; c < columns.size(); ++c) {
        Text* text = columns[c].get();
        if (!text) continue;
        std::string body;
        // The first bound matters when the shares run out: 4 machines in 3 columns give 2, 2 and
        // 0, and the last text is set empty.
        for (size_t m = c * perColumn; m < machines.size() && m < (c + 1) * perColumn; ++m)
            body += (body.empty() ? "" : "\n") + Describe(bindings, machines[m]);
        text->text = body;
    }
}

}  // namespace gw
