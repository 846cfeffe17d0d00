// Every level can be played from the keyboard and from a gamepad: each axis that a level's on-screen
// controls drive has an input each way they drive it on both devices (a push button such as RELEASE
// works one way only), and no input drives two axes of one level
// (a shared key would move two parts of the machine at once).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "level_scene_json.h"
#include "platform/core/engine.h"
#include "platform/input/bindings.h"
#include "platform/input/control_bindings.h"

namespace gw {
namespace {

const std::filesystem::path kData = std::filesystem::path(GW_SOURCE_DIR) / "data";

// Axis -> the ways (-1, +1) the on-screen controls drive it.
using AxisWays = std::map<std::string, std::set<int>>;

void CollectAxes(const nlohmann::json& object, AxisWays& axes) {
    for (const auto& c : test::ListOf(object, "components")) {
        const std::string type = c.value("type", "");
        if (type == "TouchButton") axes[c.value("axis", "")].insert(c.value("value", 1.0) < 0 ? -1 : 1);
        if (type == "TouchStick")
            for (const char* key : {"axisX", "axisY"}) axes[c.value(key, "")].insert({-1, 1});
    }
    for (const auto& child : test::ListOf(object, "children")) CollectAxes(child, axes);
    axes.erase("");
}

// Level number -> the axes of its on-screen controls (Canvas/pnGamePlay/Level<N>Controls).
std::map<int, AxisWays> LevelAxes() {
    const nlohmann::json scene = test::LevelSceneJson();
    std::map<int, AxisWays> out;
    const std::regex controls("Level([0-9]+)Controls");
    const nlohmann::json* panel = nullptr;
    for (const auto& root : scene["objects"])
        if (root.value("name", "") == "Canvas") panel = test::FindNamedChild(root, "pnGamePlay");
    if (!panel) return out;
    for (const auto& child : test::ListOf(*panel, "children")) {
        std::smatch m;
        const std::string name = child.value("name", "");
        if (std::regex_match(name, m, controls)) CollectAxes(child, out[std::stoi(m[1])]);
    }
    return out;
}

TEST(LevelControlsBindingsTest, EveryLevelAxisHasItsOwnInputEachWayOnKeyboardAndGamepad) {
    auto table = LoadInputBindings((kData / "input_bindings.json").string());
    ASSERT_TRUE(table.ok()) << table.error();
    const auto levels = LevelAxes();
    ASSERT_GE(levels.size(), 12u);
    for (const auto& [level, axes] : levels) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_FALSE(axes.empty());
        for (InputDevice device : {InputDevice::Keyboard, InputDevice::Gamepad}) {
            std::map<InputCode, std::set<std::string>> feeds;
            for (const AxisBinding& b : table->bindings)
                if (b.input.device() == device && axes.count(b.axis)) feeds[b.input].insert(b.axis);
            for (const auto& [axis, ways] : axes) {
                std::set<int> bound;
                for (const AxisBinding& b : table->bindings)
                    if (b.axis == axis && b.input.device() == device) bound.insert(b.value > 0 ? 1 : -1);
                EXPECT_TRUE(std::includes(bound.begin(), bound.end(), ways.begin(), ways.end())) << axis << " needs a " << DeviceName(device) << " input each way its buttons go";
            }
            for (const auto& [input, fed] : feeds)
                EXPECT_EQ(fed.size(), 1u) << input.DisplayName() << " drives " << fed.size() << " axes at once";
        }
    }
}

// The shared keys above serve different machines, and Escape goes back in the menus and pauses in
// play, so the rebinding list shows no conflict for the shipped table; a player's own binding that
// one machine would set off twice is named.
TEST(LevelControlsBindingsTest, TheShippedTableShowsNoConflictUntilAPlayerMakesOne) {
    Engine engine;
    engine.dataRoot = kData.string();
    ControlBindings& bindings = engine.System<ControlBindings>();
    for (const ControlAction& action : bindings.Actions()) {
        const std::vector<ControlAction> conflicts = bindings.ConflictsOf(action);
        EXPECT_TRUE(conflicts.empty()) << action.Id() << " conflicts with " << bindings.ActionName(conflicts.front());
    }
    ASSERT_FALSE(bindings.InputsFor({"ExcvatorForeArm", 1}, InputDevice::Keyboard).empty());
    bindings.Rebind({"ExcvatorArm", 1}, bindings.InputsFor({"ExcvatorForeArm", 1}, InputDevice::Keyboard).front());
    EXPECT_EQ(bindings.ConflictsOf({"ExcvatorArm", 1}), (std::vector<ControlAction>{{"ExcvatorForeArm", 1}}))
        << "W also raises the loader's tip and the driller's mast, which are other machines";
}

}  // namespace
}  // namespace gw
