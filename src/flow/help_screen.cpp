/*
 * Builds the help text from the live control bindings and shares it out over the text columns each
 * time the component is enabled. OnEnable takes its blocks from Blocks, which sorts the axes into
 * shared and per-machine groups and has Describe word each group, with Pair shortening the input
 * names. The blocks are then packed whole and in order, at the smallest column height that works.
 */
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

// Gives at least one entry: empty text yields one empty word, because the loop still runs when
// start equals the size. The min turns a failed find into the end of the text, so the last word is
// taken and the loop then ends.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(' ', start), text.size());
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::string Join(const std::vector<std::string>& words, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) out += (out.empty() ? "" : " ") + words[i];
    return out;
}

// Two inputs read as one phrase where their names share words: "Left stick left / right",
// "A / Y button", so the line fits a column.
std::string Pair(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : " / ") + n;
    if (names.size() != 2) return out;
    const std::vector<std::string> a = Words(names[0]), b = Words(names[1]);
    // Names of one word or of different lengths keep the plain join: "Left" and "Right" give "Left
    // / Right".
    if (a.size() != b.size() || a.size() < 2) return out;
    const size_t n = a.size();
    if (std::equal(a.begin(), a.end() - 1, b.begin())) return Join(a, 0, n) + " / " + b[n - 1];
    if (std::equal(a.begin() + 1, a.end(), b.begin() + 1)) return a[0] + " / " + b[0] + " " + Join(a, 1, n);
    return out;
}

}  // namespace

std::string HelpScreen::Describe(ControlBindings& bindings, const std::string& machine,
                                 const std::vector<std::string>& axes, const std::string& touch) {
    std::string out = machine + "\n";
    for (const std::string& axis : axes) {
        std::vector<std::string> keyNames, padNames;
        // The negative direction goes first, so two names read in the order minus, plus. If a
        // direction has several inputs, all are listed.
        for (int sign : {-1, 1}) {
            const ControlAction action{axis, sign};
            for (const InputCode& c : bindings.InputsFor(action, InputDevice::Keyboard)) keyNames.push_back(c.DisplayName());
            for (const InputCode& c : bindings.InputsFor(action, InputDevice::Gamepad)) padNames.push_back(c.DisplayName());
        }
        const std::string keys = Pair(keyNames), pad = Pair(padNames);
        if (keys.empty() && pad.empty()) continue;
        // An axis with gamepad inputs only still gets its line, with "no key" in the keyboard's
        // place.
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
    const auto& table = bindings.defaults();
    auto listed = [](const std::vector<std::string>& axes, const std::string& axis) {
        return std::find(axes.begin(), axes.end(), axis) != axes.end();
    };
    // What works with every machine, and in the menus: the axes no machine claims.
    std::vector<std::string> everyMachine;
    for (const ControlAction& action : bindings.Actions()) {
        const bool claimed = std::any_of(table.machines.begin(), table.machines.end(),
                                         [&](const auto& m) { return listed(m.second, action.axis); });
        // An action is an axis with a sign, so one axis can come up twice; the second test lists
        // it once.
        if (!claimed && !listed(everyMachine, action.axis))
            everyMachine.push_back(action.axis);
    }
    std::vector<std::string> blocks{Describe(bindings, kEveryMachine, everyMachine, touchOf(kEveryMachine))};
    for (const auto& [machine, axes] : table.machines)
        blocks.push_back(Describe(bindings, machine, axes, touchOf(machine)));
    return blocks;
}

void HelpScreen::OnEnable() {
    // fill returns at least one body, so without columns the height search below would never end.
    if (columns.empty()) return;
    const std::vector<std::string> blocks = Blocks(engine().System<ControlBindings>());
    // The lowest column height (in lines) at which the blocks, in order, fill no more columns than
    // there are: each column takes blocks while they fit under that height.
    auto lines = [](const std::string& block) { return static_cast<size_t>(std::count(block.begin(), block.end(), '\n')) + 1; };
    auto fill = [&](size_t height) {
        std::vector<std::string> bodies(1);
        size_t held = 0;
        for (const std::string& b : blocks) {
            // A block taller than the limit still goes into an empty column, so no block is ever
            // split. A block with two newlines counts as 3 lines: its own two and the blank one
            // that separates it from the next.
            if (held > 0 && held + lines(b) > height) {
                bodies.emplace_back();
                held = 0;
            }
            bodies.back() += (bodies.back().empty() ? "" : "\n") + b;
            held += lines(b);
        }
        return bodies;
    };
    // Ends at the latest when all blocks fit in one column. With blocks of 3, 4 and 2 lines and
    // two columns, heights up to 5 need three columns; at 6 the last two blocks share one (4 + 2),
    // so 6 is chosen.
    size_t height = 1;
    while (fill(height).size() > columns.size()) ++height;
    const std::vector<std::string> bodies = fill(height);
    // Columns beyond the last body are emptied, so no text from an earlier opening stays on them.
    for (size_t c = 0; c < columns.size(); ++c)
        if (Text* text = columns[c].get()) text->text = c < bodies.size() ? bodies[c] : "";
}

}  // namespace gw
