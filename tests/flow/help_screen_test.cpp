/*
 * Builds the help text from the bindings in the data folder and checks selected lines of it.
 * Blocks() returns one string per machine, whose first line is the machine's name, and the block
 * lambda picks one out by that name so each case can search inside it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flow/help_screen.h"
#include "platform/core/engine.h"
#include "platform/input/control_bindings.h"

namespace gw {
namespace {

// The help is written from the shipped table: each machine's block names what its keys really do.
TEST(HelpScreenTest, EveryMachinesBlockComesFromTheBindingsInItsOwnWords) {
    Engine engine;
    engine.dataRoot = (std::filesystem::path(GW_SOURCE_DIR) / "data").string();
    ControlBindings& bindings = engine.System<ControlBindings>();
    HelpScreen help;
    help.machines = {{"Tipping loader", "tip on the right"}};
    const std::vector<std::string> blocks = help.Blocks(bindings);
    // The entry in help.machines supplies a touch line and no block of its own: the count is the
    // table's machines plus one.
    ASSERT_EQ(blocks.size(), bindings.defaults().machines.size() + 1);
    auto block = [&](const std::string& machine) {
        // rfind from position 0 matches only at the start, so the name has to be the block's
        // entire first line.
        for (const std::string& b : blocks)
            if (b.rfind(machine + "\n", 0) == 0) return b;
        ADD_FAILURE() << "no block for " << machine;
        return std::string();
    };
    const struct {
        const char* machine;
        const char* line;
    } cases[] = {
        {"Tipping loader", "  Tip: S / W   pad: D-pad down / up\n"},
        {"Tipping loader", "  Drive: O / U"},
        {"Tipping loader", "  Steer: J / L"},
        {"Tipping loader", "  Touch: tip on the right\n"},
        {"Tower, magnet and hook cranes", "  Hook: O / U"},
        {"Mobile and boom-rod cranes", "  Release the load: Return"},
        {HelpScreen::kEveryMachine, "  Camera zoom: X / Z"},
        {HelpScreen::kEveryMachine, "  Camera reset: C"},
        {HelpScreen::kEveryMachine, "  Pause: Escape / P / Space"},
    };
    // A case without a final newline accepts more text after its keys; one with a newline fixes
    // the end of the line too.
    for (const auto& c : cases) EXPECT_NE(block(c.machine).find(c.line), std::string::npos) << c.machine << ": " << c.line
                                                                                            << "\n" << block(c.machine);
    // A missing block would also give npos here, but the lambda has then already recorded a
    // failure.
    EXPECT_EQ(block("Mobile and boom-rod cranes").find("Drive"), std::string::npos) << "no key drives it: left out";
}

}  // namespace
}  // namespace gw
