/*
 * Checks that a key or pad input bound to an axis also works the on-screen button for the same
 * axis and direction. Input goes in through ControlBindings, and the listeners that Twin adds
 * count the pointer-down, pointer-up and click events that come out of each Button. Steps between
 * press and release decide whether the release is immediate or waits for a frame.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/core/engine.h"
#include "platform/input/control_bindings.h"
#include "platform/input/touch_controls.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace gw {
namespace {

// The boom's two on-screen buttons, with what their Button events did counted, and the keys and
// pad inputs that stand for them.
struct TwinFixture : ::testing::Test {
    struct Counts {
        int down = 0, up = 0, click = 0;
    };
    Engine engine;
    SceneObject* canvas = nullptr;
    Counts lower, raise;

    void SetUp() override {
        auto table = ParseInputBindings(R"({
            "keys": [ {"key": "Down", "axis": "ExcvatorArm", "value": -1}, {"key": "Up", "axis": "ExcvatorArm", "value": 1} ],
            "gamepadAxes": [ {"control": "righty", "axis": "ExcvatorArm", "scale": -1} ],
            "gamepadButtons": [ {"button": "a", "axis": "ExcvatorArm", "value": -1} ] })");
        ASSERT_TRUE(table.ok()) << table.error();
        engine.System<ControlBindings>().SetDefaults(*table);
        canvas = &engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        // The sign ties a button to its inputs: -1 here matches the Down key, pad button A and the
        // stick pushed down, whose positive reading the scale of -1 turns negative.
        Twin("BoomDown", -1, lower);
        Twin("BoomUp", 1, raise);
        engine.Step(0.02f);
    }
    // The listeners keep a reference to `counts`, so it has to outlive the button's events; the
    // fixture's own members do.
    SceneObject& Twin(const std::string& name, float value, Counts& counts) {
        SceneObject& o = engine.CreateObject(name);
        o.SetParent(canvas, false);
        auto* t = o.AddComponent<TouchButton>();
        t->axis = "ExcvatorArm";
        t->value = value;
        auto* b = o.AddComponent<Button>();
        b->onPointerDown.AddListener([&counts] { counts.down++; });
        b->onPointerUp.AddListener([&counts] { counts.up++; });
        b->onClick.AddListener([&counts] { counts.click++; });
        return o;
    }
    ControlBindings& bindings() { return engine.System<ControlBindings>(); }
};

TEST_F(TwinFixture, AKeyPressesTheButtonOfItsWayAndLetsItGoWithAClick) {
    TouchButton& button = *canvas->Find("BoomDown")->GetComponent<TouchButton>();
    bindings().KeyDown(SDLK_DOWN, false);
    EXPECT_EQ(lower.down, 1);
    EXPECT_TRUE(button.held()) << "drawn pressed while the key holds it";
    // With a frame run since the press, the KeyUp below reaches the button at once.
    engine.Step(0.02f);
    bindings().KeyDown(SDLK_DOWN, true);  // the key's auto-repeat is no second press
    EXPECT_EQ(lower.down, 1);
    EXPECT_EQ(lower.up, 0) << "held while the key is down";
    bindings().KeyUp(SDLK_DOWN);
    EXPECT_EQ(lower.up, 1);
    EXPECT_EQ(lower.click, 1);
    EXPECT_FALSE(button.held());
    EXPECT_EQ(raise.down + raise.up + raise.click, 0) << "the other way's button is not touched";
}

TEST_F(TwinFixture, ATapQuickerThanAFrameLetsItsButtonGoWithItsAxis) {
    bindings().KeyDown(SDLK_UP, false);
    bindings().KeyUp(SDLK_UP);
    EXPECT_EQ(raise.down, 1);
    // The press is reported right away, but the release waits, so that a frame gets to see the
    // button held.
    EXPECT_EQ(raise.up, 0);
    engine.Step(0.02f);  // the frame the tap counts in
    engine.Step(0.02f);
    EXPECT_EQ(raise.up, 1);
    EXPECT_EQ(engine.System<Input>().GetAxis("ExcvatorArm"), 0);
}

TEST_F(TwinFixture, APadStickPressesOnceOffRestAndLetsGoBackAtRest) {
    const int righty = SDL_CONTROLLER_AXIS_RIGHTY;
    bindings().PadAxis(0, righty, 0.1f);  // inside the dead zone
    EXPECT_EQ(lower.down, 0);
    bindings().PadAxis(0, righty, 0.6f);  // stick down: the boom lowers
    // Further travel the same way is still the same press, so the count stays at 1.
    bindings().PadAxis(0, righty, 1.0f);
    EXPECT_EQ(lower.down, 1);
    // No reading at rest comes in between: this one call has to let go of one button and press the
    // other.
    bindings().PadAxis(0, righty, -1.0f);  // straight across to the other way
    EXPECT_EQ(lower.up, 1);
    EXPECT_EQ(raise.down, 1);
    bindings().PadAxis(0, righty, 0);
    EXPECT_EQ(raise.up, 1);
    bindings().PadButton(0, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(lower.down, 2);
    // No step has run since button A went down, yet the release is not held back as a tap's would
    // be.
    bindings().PadRemoved(0);
    EXPECT_EQ(lower.up, 2) << "a pad pulled out lets go of what it pressed";
}

TEST_F(TwinFixture, AHiddenOrDisabledButtonIsNotPressed) {
    // Two different ways of being out of use: one object is inactive, the other's Button is
    // visible but not interactable.
    canvas->Find("BoomDown")->SetActive(false);
    canvas->Find("BoomUp")->GetComponent<Button>()->interactable = false;
    for (SDL_Keycode key : {SDLK_DOWN, SDLK_UP}) {
        bindings().KeyDown(key, false);
        engine.Step(0.02f);
        bindings().KeyUp(key);
    }
    // The counts only ever grow, so a sum of 0 means that no event reached either button.
    EXPECT_EQ(lower.down + lower.up + lower.click + raise.down + raise.up + raise.click, 0);
}

}  // namespace
}  // namespace gw
