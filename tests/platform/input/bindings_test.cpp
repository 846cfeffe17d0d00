/*
 * Checks how a JSON table of keys, pad sticks and pad buttons is parsed, put into words and turned
 * into axis values. The first tests look at the table, its wording, its error texts and the
 * shaping of stick values. The BindingsFixture tests feed SDL key codes and pad inputs to the
 * engine's ControlBindings and read the outcome back through the engine's Input. Engine::Step
 * marks the frame boundaries, so its place among the calls matters: a release with no step since
 * the press is a tap, while one after a step lets go at once.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <SDL2/SDL.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/bindings.h"
#include "platform/input/control_bindings.h"
#include "platform/input/touch_controls.h"

namespace gw {
namespace {

TEST(InputBindingsTest, TheShippedTableReadsAndCoversTheMachineAxes) {
    auto table = LoadInputBindings((std::filesystem::path(GW_SOURCE_DIR) / "data" / "input_bindings.json").string());
    ASSERT_TRUE(table.ok()) << table.error();
    for (const char* axis : {"ExcvatorBody", "ExcvatorArm", "ExcvatorForeArm", "ExcvatorHand", "Vertical", "MCLR", "MCUD",
                             "BulldozerArm", "BulldozerHand", "PalletHand"}) {
        bool up = false, down = false;
        // The conditional picks which flag to set, so one positive and one non-positive keyboard
        // entry are needed for an axis to pass; pad entries do not count.
        for (const auto& b : table->bindings)
            if (b.axis == axis && b.input.device() == InputDevice::Keyboard) (b.value > 0 ? up : down) = true;
        EXPECT_TRUE(up && down) << axis << " needs a key each way";
        EXPECT_TRUE(table->labels.count(axis)) << axis << " needs a name players read";
    }
    EXPECT_EQ(table->leverSwap, (std::pair<std::string, std::string>{"ExcvatorArm", "ExcvatorForeArm"}));
}

// One axis, two machines, two sets of words; the menus' own keys are no conflict with play.
TEST(InputBindingsTest, MachinesNameSharedAxesInTheirOwnWordsAndMenusShareKeysWithPlay) {
    // Escape and Up each feed two axes here, which is what the conflict checks below rest on.
    // Entries without a "value" count as 1: ConflictsOf finds Pause and Boom under that value.
    auto table = ParseInputBindings(R"({
        "keys": [ {"key": "U", "axis": "Vertical", "value": 1}, {"key": "Escape", "axis": "Pause"},
                  {"key": "Escape", "axis": "Back"}, {"key": "Up", "axis": "Boom"}, {"key": "Up", "axis": "Pause"} ],
        "axes": { "Vertical": {"name": "Drive", "minus": "back", "plus": "forward"} },
        "machines": { "Loader": ["Vertical"], "Crane": ["Boom", {"axis": "Vertical", "name": "Hook", "plus": "raise"}] },
        "menus": ["Back"] })");
    ASSERT_TRUE(table.ok()) << table.error();
    Engine engine;
    ControlBindings& b = engine.System<ControlBindings>();
    b.SetDefaults(*table);
    EXPECT_EQ(b.ActionName({"Vertical", 1}), "Drive forward");
    // The machine's entry replaces "Drive" with "Hook" and "forward" with "raise". It has no
    // "minus", so -1 falls back to the axis's "back".
    EXPECT_EQ(b.ActionName({"Vertical", 1}, "Crane"), "Hook raise");
    EXPECT_EQ(b.ActionName({"Vertical", -1}, "Crane"), "Hook back") << "words the machine leaves out are the axis's own";
    EXPECT_EQ(b.AxisName("Vertical", "Loader"), "Drive");
    // Without a machine, the differing wordings are joined. Loader lists the axis without words of
    // its own, so "Drive forward" stands there once.
    EXPECT_EQ(b.ActionNames({"Vertical", 1}), "Drive forward / Hook raise");
    EXPECT_TRUE(b.ConflictsOf({"Back", 1}).empty()) << "Escape: back in the menus, pause in play";
    // Pause has two keys. Escape is shared with Back, which "menus" exempts, and Up is shared with
    // Boom, so Boom alone is reported.
    EXPECT_EQ(b.ConflictsOf({"Pause", 1}), (std::vector<ControlAction>{{"Boom", 1}}));
    EXPECT_EQ(b.ConflictsOf({"Boom", 1}), (std::vector<ControlAction>{{"Pause", 1}}))
        << "a play action sharing a key with pause still is one";
}

TEST(InputBindingsTest, BadTablesAreRefusedNamingTheEntry) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each text is compared whole, so the place it names is part of the contract: list entries
    // count from 0, and a machine's entry is named by its axis once that is known, as in
    // machines.Crane.V.plus.
    const Case cases[] = {
        {"[1]", "not a JSON object"},
        {R"({"keys": [{"key": "Lft", "axis": "A"}]})", "keys[0]: unknown key 'Lft'"},
        {R"({"keys": [{"key": "W", "axis": "A"}, {"key": "S"}]})", "keys[1]: needs an \"axis\" name"},
        {R"({"keys": [{"key": "W", "axis": "A", "value": "up"}]})", "keys[0]: \"value\" must be a number"},
        {R"({"gamepadAxes": [{"control": "middlex", "axis": "A"}]})", "gamepadAxes[0]: unknown control 'middlex'"},
        {R"({"gamepadButtons": [{"axis": "A"}]})", "gamepadButtons[0]: needs \"button\""},
        {R"({"deadZone": 1})", "deadZone must be in [0, 1)"},
        {R"({"machines": {"Crane": [{"name": "Hook"}]}})", "machines.Crane: needs an \"axis\" name"},
        {R"({"machines": {"Crane": [{"axis": "V", "plus": 1}]}})", "machines.Crane.V.plus: must be a string"},
        {R"({"menus": "Back"})", "menus must be a list of axis names"},
    };
    for (const Case& c : cases) {
        auto t = ParseInputBindings(c.json);
        // Fatal, because the next line reads error(), which a successful result would not have to
        // offer.
        ASSERT_FALSE(t.ok()) << c.json;
        EXPECT_EQ(t.error(), c.error) << c.json;
    }
}

TEST(InputBindingsTest, StickValuesLoseTheDeadZoneAndReachExactlyOne) {
    struct Case {
        float raw, shaped;
    };
    // With a dead zone of 0.2, 0.6 becomes (0.6 - 0.2) / (1 - 0.2) = 0.5. The same line would give
    // 0.95 for 0.96, yet full travel is expected, so a stick that stops a little short still
    // reaches 1. The sign is kept.
    const Case cases[] = {{0, 0}, {0.2f, 0}, {-0.1f, 0}, {0.6f, 0.5f}, {-0.6f, -0.5f}, {0.96f, 1}, {-0.97f, -1}, {1, 1}};
    for (const Case& c : cases) EXPECT_NEAR(ShapeAxis(c.raw, 0.2f), c.shaped, 1e-6f) << c.raw;
}

struct BindingsFixture : ::testing::Test {
    Engine engine;
    // Must stay below `engine`: members are initialised in the order they are declared, and this
    // reference is taken from it.
    ControlBindings& bindings = engine.System<ControlBindings>();

    void SetUp() override { bindings.SetDefaults(Table()); }

    static InputBindingTable Table() {
        auto t = ParseInputBindings(R"({
            "keys": [ {"key": "Up", "axis": "ExcvatorArm", "value": 1}, {"key": "Down", "axis": "ExcvatorArm", "value": -1},
                      {"key": "Up", "axis": "MCUD", "value": 1} ],
            "gamepadAxes": [ {"control": "lefty", "axis": "ExcvatorArm", "scale": -1} ],
            "gamepadButtons": [ {"button": "y", "axis": "Vertical", "value": 1} ] })");
        // An ASSERT cannot stand here, since it returns nothing and this function returns a table.
        // A bad table is reported and an empty one handed on.
        EXPECT_TRUE(t.ok()) << t.error();
        return t.ok() ? *t : InputBindingTable{};
    }
    float Axis(const char* name) { return engine.System<Input>().GetAxis(name); }
};

TEST_F(BindingsFixture, HeldKeysHoldTheirAxesAndAddUpWithOtherSources) {
    bindings.KeyDown(SDLK_UP, false);
    EXPECT_EQ(Axis("ExcvatorArm"), 1);
    EXPECT_EQ(Axis("MCUD"), 1) << "one key may feed several axes";
    bindings.KeyDown(SDLK_DOWN, false);
    EXPECT_EQ(Axis("ExcvatorArm"), 0);
    // Both keys are now held over a frame, so the KeyUp calls below take effect at once instead of
    // being kept as taps.
    engine.Step(0.02f);
    bindings.KeyUp(SDLK_UP);
    EXPECT_EQ(Axis("ExcvatorArm"), -1);
    EXPECT_EQ(Axis("MCUD"), 0);
    // The stick's -1 times the table's scale of -1 gives +1, which cancels the -1 of the Down key
    // still held.
    bindings.PadAxis(0, SDL_CONTROLLER_AXIS_LEFTY, -1);  // stick up
    EXPECT_EQ(Axis("ExcvatorArm"), 0);
    bindings.KeyUp(SDLK_DOWN);
    EXPECT_EQ(Axis("ExcvatorArm"), 1);
    // Shaping turns -0.6 into -0.5 and the scale makes that +0.5; no key adds to it any more.
    bindings.PadAxis(0, SDL_CONTROLLER_AXIS_LEFTY, -0.6f);
    EXPECT_NEAR(Axis("ExcvatorArm"), 0.5f, 1e-6f);
}

// A level that hands over from an excavator to a crane: keys drive the machine whose on-screen
// controls are shown, not the one standing by.
TEST_F(BindingsFixture, KeysAndPadsLeaveAxesWhoseOnScreenControlsAreAllHidden) {
    SceneObject& digger = engine.CreateObject("DiggerControls");
    digger.AddComponent<TouchButton>()->axis = "ExcvatorArm";
    SceneObject& crane = engine.CreateObject("CraneControls");
    crane.AddComponent<TouchStick>()->axisY = "MCUD";
    crane.SetActive(false);
    engine.Step(0.02f);
    bindings.KeyDown(SDLK_UP, false);
    EXPECT_EQ(Axis("ExcvatorArm"), 1);
    EXPECT_EQ(Axis("MCUD"), 0) << "the crane's controls are hidden";
    bindings.PadButton(0, SDL_CONTROLLER_BUTTON_Y, true);
    EXPECT_EQ(Axis("Vertical"), 1) << "no on-screen control works it: always driven";
    bindings.KeyUp(SDLK_UP);

    digger.SetActive(false);
    crane.SetActive(true);
    engine.Step(0.02f);
    bindings.KeyDown(SDLK_UP, false);
    // Unhindered, this would put ExcvatorArm at 1, so its 0 below covers the stick as well as the
    // key. MCUD has no stick in the table; its 1 comes from the key.
    bindings.PadAxis(0, SDL_CONTROLLER_AXIS_LEFTY, -1);
    EXPECT_EQ(Axis("MCUD"), 1);
    EXPECT_EQ(Axis("ExcvatorArm"), 0) << "neither the key nor the stick reaches the excavator now";
}

TEST_F(BindingsFixture, KeyPressesAreKeyDownsOfTheNextFrameOnlyAndRepeatsAreNot) {
    // Neither 7 nor 0 is in Table(), so key presses reach Input without being bound to an axis.
    bindings.KeyDown(SDLK_7, false);
    EXPECT_EQ(SDLK_7, 55) << "digit keys pass their character codes";
    engine.Step(0.02f);
    EXPECT_TRUE(engine.System<Input>().GetKeyDown(55));
    // True marks an auto-repeat of the key still held; it must not count as a new press.
    bindings.KeyDown(SDLK_7, true);
    engine.Step(0.02f);
    EXPECT_FALSE(engine.System<Input>().GetKeyDown(55));
    bindings.KeyUp(SDLK_7);
    bindings.KeyDown(SDLK_0, false);
    engine.Step(0.02f);
    EXPECT_TRUE(engine.System<Input>().GetKeyDown(48));
}

TEST_F(BindingsFixture, ATapQuickerThanAFrameHoldsItsAxisForThatFrame) {
    bindings.KeyDown(SDLK_UP, false);
    bindings.KeyUp(SDLK_UP);
    EXPECT_EQ(Axis("ExcvatorArm"), 1) << "let go before any frame ran";
    engine.Step(0.02f);
    EXPECT_EQ(Axis("ExcvatorArm"), 1) << "the frame after the tap saw it held";
    engine.Step(0.02f);
    EXPECT_EQ(Axis("ExcvatorArm"), 0);

    bindings.PadButton(0, SDL_CONTROLLER_BUTTON_Y, true);
    bindings.PadButton(0, SDL_CONTROLLER_BUTTON_Y, false);
    // This press cancels the release still waiting from the line above; otherwise the axis would
    // drop to 0 within the two steps.
    bindings.PadButton(0, SDL_CONTROLLER_BUTTON_Y, true);  // pressed again: stays held
    engine.Step(0.02f);
    engine.Step(0.02f);
    EXPECT_EQ(Axis("Vertical"), 1);
    bindings.PadButton(0, SDL_CONTROLLER_BUTTON_Y, false);
    EXPECT_EQ(Axis("Vertical"), 0) << "a press held over a frame lets go at once";
}

TEST_F(BindingsFixture, UnpluggingAPadOrLosingFocusLetsGo) {
    bindings.PadButton(1, SDL_CONTROLLER_BUTTON_Y, true);
    bindings.PadAxis(2, SDL_CONTROLLER_AXIS_LEFTY, 1);
    EXPECT_EQ(Axis("Vertical"), 1);
    EXPECT_EQ(Axis("ExcvatorArm"), -1);
    bindings.PadRemoved(1);
    EXPECT_EQ(Axis("Vertical"), 0);
    EXPECT_EQ(Axis("ExcvatorArm"), -1) << "the other pad still holds its stick";
    // Up's +1 and the stick's -1 already cancel on ExcvatorArm, so its 0 below shows that neither
    // was let go without the other. MCUD, fed by the key alone, shows that the key was. No frame
    // runs in between, so ReleaseAll does not wait as a tap's KeyUp does.
    bindings.KeyDown(SDLK_UP, false);
    bindings.ReleaseAll();
    EXPECT_EQ(Axis("ExcvatorArm"), 0);
    EXPECT_EQ(Axis("MCUD"), 0);
}

}  // namespace
}  // namespace gw
