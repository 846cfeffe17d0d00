#include "flow/help_screen.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/input/control_bindings.h"
#include "platform/ui/text.h"

namespace gw {

void MachineHelp::Register(TypeBuilder<MachineHelp>& t) {
    t.Field("machine", &MachineHelp::machine);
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

std::string HelpScreen::Describe(ControlBindings& bindings, const std::string& machine,
                                 const std::vector<std::string>& axes, const std::string& touch) {
    std::string out = machine + "\n";
    for (const std::string& axis : axes) {
        std::string keys, pad;
        for (int sign : {-1, 1}) {
            const ControlAction action{axis, sign};
            for (const InputCode& c : bindings.InputsFor(action, InputDevice::Keyboard)) Append(keys, c.DisplayName());
            for (const InputCode& c : bindings.InputsFor(action, InputDevice::Gamepad)) Append(pad, c.DisplayName());
        }
        if (keys.empty() && pad.empty()) continue;
        out += "  " + bindings.AxisName(axis, machine) + ": " + (keys.empty() ? std::string("no key") : keys);
        if (!pad.empty()) out += "   pad: " + pad;
        out += "\n";
    }
    if (!touch.empty()) out += "  Touch: " + touch + "\n";
    return out;
}

std::vector<std::string> HelpScreen::Blocks(ControlBindings& bindings) const {
    auto touchOf = [this](const std::string& machine) {
        for (const MachineHelp& m : machines)
            if (m.machine == machine) return m.touch;
        return std::string();
    };
    std::vector<std::string> blocks;
    const auto& table = bindings.defaults();
    for (const auto& [machine, axes] : table.machines)
        blocks.push_back(Describe(bindings, machine, axes, touchOf(machine)));
    std::vector<std::string> everyMachine;
    for (const ControlAction& action : bindings.Actions()) {
        const bool claimed = std::any_of(table.machines.begin(), table.machines.end(), [&](const auto& m) {
            return std::find(m.second.begin(), m.second.end(), action.axis) != m.second.end();
        });
        if (!claimed && std::find(everyMachine.begin(), everyMachine.end(), action.axis) == everyMachine.end())
            everyMachine.push_back(action.axis);
    }
    blocks.push_back(Describe(bindings, kEveryMachine, everyMachine, touchOf(kEveryMachine)));
    return blocks;
}

void HelpScreen::OnEnable() {
    if (columns.empty()) return;
    const std::vector<std::string> blocks = Blocks(engine().System<ControlBindings>());
    const size_t perColumn = (blocks.size() + columns.size() - 1) / columns.size();
    for (size_t c = 0; c < columns.size(); ++c) {
        Text* text = columns[c].get();
        if (!text) continue;
        std::string body;
        for (size_t b = c * perColumn; b < blocks.size() && b < (c + 1) * perColumn; ++b)
            body += (body.empty() ? "" : "\n") + blocks[b];
        text->text = body;
    }
}

}  // namespace gw
