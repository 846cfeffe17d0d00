#include "flow/help_screen.h"

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/input/bindings.h"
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
    t.Field("bindings", &HelpScreen::bindings);
    t.Field("machines", &HelpScreen::machines);
    t.Field("columns", &HelpScreen::columns);
}
GW_REGISTER_COMPONENT(HelpScreen)

namespace {

void Append(std::string& list, const std::string& item) {
    if (list.find(item) != std::string::npos) return;  // a control bound twice is named once
    list += (list.empty() ? "" : " / ") + item;
}

}  // namespace

std::string HelpScreen::Describe(const InputBindingTable& table, const MachineHelp& machine) {
    std::string out = machine.machine + "\n";
    for (const AxisHelp& a : machine.axes) {
        std::string keys, pad;
        for (const auto& k : table.keys)
            if (k.axis == a.axis) Append(keys, KeyName(k.keycode));
        for (const auto& p : table.padAxes)
            if (p.axis == a.axis) Append(pad, PadAxisName(p.control));
        for (const auto& b : table.padButtons)
            if (b.axis == a.axis) Append(pad, PadButtonName(b.button));
        out += "  " + a.label + ": " + (keys.empty() ? std::string("no key") : keys);
        if (!pad.empty()) out += "   gamepad " + pad;
        out += "\n";
    }
    if (!machine.touch.empty()) out += "  Touch: " + machine.touch + "\n";
    return out;
}

void HelpScreen::Start() {
    if (columns.empty()) return;
    auto table = LoadInputBindings(engine().dataRoot + "/" + bindings);
    if (!table.ok()) {
        engine().log().Write("help screen: " + table.error());
        return;
    }
    const size_t perColumn = (machines.size() + columns.size() - 1) / columns.size();
    for (size_t c = 0; c < columns.size(); ++c) {
        Text* text = columns[c].get();
        if (!text) continue;
        std::string body;
        for (size_t m = c * perColumn; m < machines.size() && m < (c + 1) * perColumn; ++m)
            body += (body.empty() ? "" : "\n") + Describe(*table, machines[m]);
        text->text = body;
    }
}

}  // namespace gw
