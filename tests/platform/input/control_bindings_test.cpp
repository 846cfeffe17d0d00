/*
 * Checks what a player may change on top of the default bindings: rebinding an action, capturing
 * the next input, seeing conflicts and choosing the lever pattern. Session joins an engine to a
 * settings file, and opening another Session on the same file shows what was saved. Tests that
 * need nothing saved use a plain Engine. Inputs go in through ControlBindings and the results are
 * read from the axes of Input.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine_test_support.h"
#include "platform/core/engine.h"
#include "platform/input/control_bindings.h"
#include "platform/input/input.h"
#include "platform/services/settings.h"

namespace gw {
namespace {

// The right stick works ExcvatorArm and the left one ExcvatorForeArm, both scaled by -1 so that
// pushing up gives +1. leverSwap names the two axes whose sticks the SAE pattern exchanges. Only
// ExcvatorArm has a label, which leaves the other axis to show the fallback name.
InputBindingTable Table() {
    auto t = ParseInputBindings(R"({
        "keys": [ {"key": "Up", "axis": "ExcvatorArm", "value": 1}, {"key": "Down", "axis": "ExcvatorArm", "value": -1},
                  {"key": "W", "axis": "ExcvatorForeArm", "value": 1} ],
        "gamepadAxes": [ {"control": "lefty", "axis": "ExcvatorForeArm", "scale": -1},
                         {"control": "righty", "axis": "ExcvatorArm", "scale": -1} ],
        "gamepadButtons": [ {"button": "a", "axis": "Vertical", "value": -1} ],
        "axes": { "ExcvatorArm": {"name": "Boom", "minus": "lower", "plus": "raise"} },
        "leverSwap": ["ExcvatorArm", "ExcvatorForeArm"] })");
    EXPECT_TRUE(t.ok()) << t.error();
    return t.ok() ? *t : InputBindingTable{};
}

// An action is one direction of an axis, not the whole axis, so this one can be rebound while
// lowering keeps its own key.
const ControlAction kBoomUp{"ExcvatorArm", 1};

// An engine whose settings store lives in a file, as the game's does; a second one on the same
// file is the game started again.
struct Session {
    // The store goes in before ControlBindings is first asked for, so choices saved by an earlier
    // session are there whenever the system reads them.
    explicit Session(const std::string& file) {
        UseSettings(engine, SettingsStore::Open(file, engine.log()));
        bindings().SetDefaults(Table());
    }
    ControlBindings& bindings() { return engine.System<ControlBindings>(); }
    float Axis(const char* name) { return engine.System<Input>().GetAxis(name); }
    // Returns the value read while the key was down and leaves the key up again, so one call does
    // not add to the axis in the next.
    float WhileHeld(SDL_Keycode key, const char* axis) {
        bindings().KeyDown(key, false);
        engine.Step(0.02f);  // held over a frame, so letting go is at once
        const float v = Axis(axis);
        bindings().KeyUp(key);
        return v;
    }
    Engine engine;
};

TEST(ControlBindingsTest, ARebindingDrivesTheAxisFromTheNewKeyAfterARestartUntilReset) {
    test::TempDir dir;
    const std::string file = dir.path() + "/settings.db";
    {
        // The inner block destroys this engine before the next session opens the same file.
        Session first(file);
        first.bindings().Rebind(kBoomUp, InputCode::Key(SDLK_k));
        EXPECT_EQ(first.WhileHeld(SDLK_k, "ExcvatorArm"), 1);
        EXPECT_EQ(first.WhileHeld(SDLK_UP, "ExcvatorArm"), 0) << "the old key no longer raises the boom";
        EXPECT_EQ(first.WhileHeld(SDLK_DOWN, "ExcvatorArm"), -1) << "the other direction keeps its key";
    }
    {
        Session again(file);
        // The choice is stored as readable text, under a settings key made from the device and the
        // action. A change to either form would lose the bindings players have saved.
        EXPECT_EQ(Settings(again.engine).GetString(ControlBindings::BindingKey(InputDevice::Keyboard, kBoomUp)), "key:K");
        EXPECT_EQ(again.WhileHeld(SDLK_k, "ExcvatorArm"), 1);
        EXPECT_EQ(again.WhileHeld(SDLK_UP, "ExcvatorArm"), 0);
        EXPECT_TRUE(again.bindings().IsRebound(kBoomUp, InputDevice::Keyboard));
        again.bindings().ResetToDefaults();
        EXPECT_EQ(again.WhileHeld(SDLK_UP, "ExcvatorArm"), 1);
    }
    // Checks that the reset reached the file too: had it changed only the running session, K would
    // raise the boom again here.
    Session afterReset(file);
    EXPECT_EQ(afterReset.WhileHeld(SDLK_UP, "ExcvatorArm"), 1);
    EXPECT_EQ(afterReset.WhileHeld(SDLK_k, "ExcvatorArm"), 0);
}

TEST(ControlBindingsTest, AnInputTakenByTwoActionsIsListedAsAConflictAndDrivesBoth) {
    Engine engine;
    ControlBindings& b = engine.System<ControlBindings>();
    b.SetDefaults(Table());
    b.Rebind(kBoomUp, InputCode::Key(SDLK_w));
    // Conflicts are reported, not prevented. The order is pinned as well: the action that has W by
    // default comes before the one moved onto it.
    const auto users = b.ActionsBoundTo(InputCode::Key(SDLK_w));
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].Id(), "ExcvatorForeArm+");
    EXPECT_EQ(users[1].Id(), "ExcvatorArm+");
    b.KeyDown(SDLK_w, false);
    EXPECT_EQ(engine.System<Input>().GetAxis("ExcvatorArm"), 1);
    EXPECT_EQ(engine.System<Input>().GetAxis("ExcvatorForeArm"), 1);
    // Built from the axis label and its word for that direction, "Boom" and "raise".
    EXPECT_EQ(b.ActionName(kBoomUp), "Boom raise");
    EXPECT_EQ(b.ActionName({"ExcvatorForeArm", -1}), "ExcvatorForeArm-") << "an axis without a label shows its id";
}

TEST(ControlBindingsTest, ACaptureTakesTheNextInputOfItsDeviceWithoutDrivingAnything) {
    Engine engine;
    ControlBindings& b = engine.System<ControlBindings>();
    b.SetDefaults(Table());
    b.BeginCapture(InputDevice::Keyboard);
    // Up would normally drive ExcvatorArm. While a capture waits, the press becomes its answer and
    // reaches neither the axis nor GetKeyDown.
    b.KeyDown(SDLK_UP, false);
    EXPECT_EQ(engine.System<Input>().GetAxis("ExcvatorArm"), 0);
    engine.Step(0.02f);
    EXPECT_FALSE(engine.System<Input>().GetKeyDown(SDLK_UP)) << "a captured key is no key press";
    EXPECT_EQ(b.TakeCaptured(), InputCode::Key(SDLK_UP));
    // Taking the answer also clears it, so it is handed out once.
    EXPECT_EQ(b.TakeCaptured(), std::nullopt);

    b.BeginCapture(InputDevice::Keyboard);
    b.KeyDown(SDLK_ESCAPE, false);
    EXPECT_FALSE(b.capturing());
    EXPECT_EQ(b.TakeCaptured(), std::nullopt) << "Escape cancels";

    b.BeginCapture(InputDevice::Gamepad);
    b.PadAxis(0, SDL_CONTROLLER_AXIS_RIGHTX, 0.4f);
    EXPECT_TRUE(b.capturing()) << "a stick barely moved is not an answer";
    // The table does not use this stick direction, so a capture also accepts inputs that are not
    // bound yet. The false below means the negative half of the axis, which for X is left.
    b.PadAxis(0, SDL_CONTROLLER_AXIS_RIGHTX, -0.9f);
    EXPECT_EQ(b.TakeCaptured(), InputCode::AxisHalf(SDL_CONTROLLER_AXIS_RIGHTX, false));
    EXPECT_EQ(InputCode::AxisHalf(SDL_CONTROLLER_AXIS_RIGHTX, false).DisplayName(), "Right stick left");
}

TEST(ControlBindingsTest, TheSaePatternSwapsTheSticksOfBoomAndArmButNotKeysOrRebindings) {
    test::TempDir dir;
    const std::string file = dir.path() + "/settings.db";
    // Pushes the stick fully up, reads the axis and lets the stick go back to the centre, so the
    // next reading starts from rest.
    auto stickUp = [](Session& s, int stick, const char* axis) {
        s.bindings().PadAxis(0, stick, -1);
        const float v = s.Axis(axis);
        s.bindings().PadAxis(0, stick, 0);
        return v;
    };
    {
        Session iso(file);
        EXPECT_EQ(stickUp(iso, SDL_CONTROLLER_AXIS_RIGHTY, "ExcvatorArm"), 1) << "ISO: the right stick works the boom";
        EXPECT_EQ(stickUp(iso, SDL_CONTROLLER_AXIS_LEFTY, "ExcvatorArm"), 0);
        EXPECT_EQ(iso.bindings().LeverAxis("ExcvatorArm"), "ExcvatorArm");
        iso.bindings().SetLeverPattern(LeverPattern::Sae);
        EXPECT_EQ(stickUp(iso, SDL_CONTROLLER_AXIS_LEFTY, "ExcvatorArm"), 1) << "SAE: the left stick works the boom";
        EXPECT_EQ(stickUp(iso, SDL_CONTROLLER_AXIS_RIGHTY, "ExcvatorForeArm"), 1);
    }
    Session sae(file);
    EXPECT_EQ(sae.bindings().leverPattern(), LeverPattern::Sae) << "the pattern is saved";
    // LeverAxis gives the partner of a swapped axis under SAE and, as checked above, the axis
    // itself under ISO.
    EXPECT_EQ(sae.bindings().LeverAxis("ExcvatorForeArm"), "ExcvatorArm");
    EXPECT_EQ(sae.WhileHeld(SDLK_UP, "ExcvatorArm"), 1) << "keys keep what they drive";
    // Under SAE the left stick already works ExcvatorArm by default. The rebinding is not swapped,
    // so one push up now drives both axes. It also replaces the right stick as the input raising
    // ExcvatorForeArm, hence the 0 at the end.
    sae.bindings().Rebind({"ExcvatorForeArm", 1}, InputCode::AxisHalf(SDL_CONTROLLER_AXIS_LEFTY, false));
    EXPECT_EQ(stickUp(sae, SDL_CONTROLLER_AXIS_LEFTY, "ExcvatorForeArm"), 1) << "a rebinding is taken as chosen";
    EXPECT_EQ(stickUp(sae, SDL_CONTROLLER_AXIS_LEFTY, "ExcvatorArm"), 1) << "and the default next to it stays";
    EXPECT_EQ(stickUp(sae, SDL_CONTROLLER_AXIS_RIGHTY, "ExcvatorForeArm"), 0);
}

}  // namespace
}  // namespace gw
