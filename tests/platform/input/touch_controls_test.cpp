/*
 * Checks that fingers on the on-screen buttons and sticks turn into axis values. Each test places
 * controls on a canvas, sends Down, Move and Up with a finger number to PointerInput and reads the
 * axes from Input. Every control adds its own share to an axis, and the clamped sum is what the
 * game sees. Which finger holds which control is the state most of these tests are about.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/pointer_input.h"
#include "platform/input/touch_controls.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/system.h"

namespace gw {
namespace {

// A 1000 x 500 screen with controls placed by their bottom-left corner.
struct TouchRigFixture : ::testing::Test {
    Engine engine;
    SceneObject* canvas = nullptr;
    PointerInput* pointers = nullptr;

    void SetUp() override {
        // Fixes the screen so that the tests can give finger positions as plain numbers that match
        // the corners and sizes of the controls.
        engine.System<UiSystem>().SetScreenSize({1000, 500});
        canvas = &engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        pointers = &engine.System<PointerInput>();
    }
    SceneObject& Element(const std::string& name, glm::vec2 corner, glm::vec2 size) {
        SceneObject& o = engine.CreateObject(name);
        o.SetParent(canvas, false);
        auto* rt = o.AddComponent<RectTransform>();
        // With anchors and pivot all at zero, anchoredPosition is the bottom-left corner itself. A
        // corner of (500, 0) and a size of 200 x 200 put the centre at (600, 100).
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0);
        rt->anchoredPosition = corner;
        rt->size = size;
        o.AddComponent<Image>();
        return o;
    }
    // The button is always 100 x 100, so one placed at x = 200 is hit from 200 to 300. Keep the
    // corners in a test at least that far apart.
    TouchButton& Button(const std::string& name, glm::vec2 corner, const std::string& axis, float value) {
        auto* b = Element(name, corner, {100, 100}).AddComponent<TouchButton>();
        b->axis = axis;
        b->value = value;
        return *b;
    }
    TouchStick& Stick(glm::vec2 corner, glm::vec2 size) {
        auto* s = Element("Stick", corner, size).AddComponent<TouchStick>();
        s->axisX = "StickX";
        s->axisY = "StickY";
        return *s;
    }
    float Axis(const char* name) { return engine.System<Input>().GetAxis(name); }
};

TEST_F(TouchRigFixture, ButtonHoldsItsAxisUntilTheLastFingerOnItIsUp) {
    Button("Up", {0, 0}, "ExcvatorArm", 1);
    pointers->Down(0, {50, 50});
    EXPECT_EQ(Axis("ExcvatorArm"), 1);
    engine.Step(0.02f);
    EXPECT_EQ(Axis("ExcvatorArm"), 1) << "held across frames";
    pointers->Down(1, {60, 60});  // a second finger on the same button
    pointers->Up(0, {50, 50});
    EXPECT_EQ(Axis("ExcvatorArm"), 1);
    // The finger number decides the release, not the position, so a finger that slid off does not
    // leave the axis stuck.
    pointers->Up(1, {300, 300});  // released away from the button still releases it
    EXPECT_EQ(Axis("ExcvatorArm"), 0);
}

TEST_F(TouchRigFixture, TwoFingersHoldTwoButtonsAndSourcesOnOneAxisAddUp) {
    Button("Left", {0, 0}, "MCLR", -1);
    Button("Right", {200, 0}, "MCLR", 1);
    Button("Hoist", {400, 0}, "Vertical", -1);
    pointers->Down(0, {50, 50});
    pointers->Down(1, {450, 50});
    EXPECT_EQ(Axis("MCLR"), -1);
    EXPECT_EQ(Axis("Vertical"), -1);
    pointers->Down(2, {250, 50});
    EXPECT_EQ(Axis("MCLR"), 0) << "left and right cancel";
    pointers->Up(0, {50, 50});
    EXPECT_EQ(Axis("MCLR"), 1);
    // Adds a source that is no touch control. The button and the key make 2, which reads as 1.
    engine.System<Input>().SetAxisSource("MCLR", "key", 1);
    EXPECT_EQ(Axis("MCLR"), 1) << "the sum is clamped";
    // Shows that only the result is clamped and not a running total: taking 1 off a stored 1 would
    // leave 0 here, though the key is still held.
    pointers->Up(2, {250, 50});
    EXPECT_EQ(Axis("MCLR"), 1) << "the key alone";
    EXPECT_EQ(Axis("Vertical"), -1);
}

TEST_F(TouchRigFixture, DisablingAHeldButtonReleasesIt) {
    TouchButton& b = Button("Up", {0, 0}, "PalletHand", 1);
    pointers->Down(0, {50, 50});
    ASSERT_TRUE(b.held());
    // The finger is still down. Hiding the control must let go of the axis by itself, since the Up
    // comes only after the button is back.
    b.object().SetActive(false);
    EXPECT_EQ(Axis("PalletHand"), 0);
    EXPECT_FALSE(b.held());
    b.object().SetActive(true);
    // A late Up from a finger the button no longer holds must change nothing.
    pointers->Up(0, {50, 50});
    EXPECT_EQ(Axis("PalletHand"), 0);
}

TEST_F(TouchRigFixture, StickGivesItsOffsetFromTheCentreWithinTheUnitCircle) {
    Stick({100, 100}, {200, 100});  // centre (200, 150), half size (100, 50)
    struct Case {
        glm::vec2 at;
        glm::vec2 expect;
    };
    // The offset is divided by the half size on each axis: (150, 175) gives -50/100 and 25/50.
    // Anything longer than 1 is scaled back to the circle: (100, 160) gives (-1, 0.2), of length
    // 1.0198, so (-0.981, 0.196). Each part near full then snaps to 1 on its own, leaving (-1,
    // 0.196). Likewise -48/50 = -0.96 becomes -1, while 0.8 stays.
    const Case cases[] = {
        {{200, 150}, {0, 0}},
        {{250, 150}, {0.5f, 0}},
        {{200, 125}, {0, -0.5f}},
        {{150, 175}, {-0.5f, 0.5f}},
        {{600, 150}, {1, 0}},                  // beyond the edge: full deflection
        {{300, 200}, {0.70710678f, 0.70710678f}},  // the corner lies outside the circle
        {{280, 150}, {0.8f, 0}},               // inside the stop ring: as it is
        {{600, 160}, {1, 0.04993762f}},        // at the stop slightly off the axis: exactly 1
        {{200, 102}, {0, -1}},                 // at the stop ring's inner edge
        {{100, 160}, {-1, 0.19611613f}},       // 11 degrees off: still the stop
    };
    // One finger goes through all the cases without lifting, so each result must depend on the
    // present position alone.
    pointers->Down(0, {200, 150});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        pointers->Move(0, c.at);
        EXPECT_NEAR(Axis("StickX"), c.expect.x, 1e-5f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(Axis("StickY"), c.expect.y, 1e-5f) << c.at.x << "," << c.at.y;
    }
    pointers->Up(0, {300, 200});
    EXPECT_EQ(Axis("StickX"), 0);
    EXPECT_EQ(Axis("StickY"), 0);
}

TEST_F(TouchRigFixture, StickFollowsOnlyTheFingerThatTookItWhileAButtonWorksBeside) {
    TouchStick& stick = Stick({500, 0}, {200, 200});  // centre (600, 100)
    Button("Arm", {0, 0}, "ExcvatorArm", 1);
    pointers->Down(3, {650, 100});
    EXPECT_NEAR(Axis("StickX"), 0.5f, 1e-5f);
    pointers->Down(4, {550, 100});  // a second finger on the stick changes nothing
    pointers->Move(4, {500, 100});
    EXPECT_NEAR(Axis("StickX"), 0.5f, 1e-5f);
    pointers->Down(5, {50, 50});
    EXPECT_EQ(Axis("ExcvatorArm"), 1);
    // Straight above the centre by the full half size of 100: StickX must go back to 0 as StickY
    // reaches 1.
    pointers->Move(3, {600, 200});
    EXPECT_NEAR(Axis("StickX"), 0, 1e-5f);
    EXPECT_NEAR(Axis("StickY"), 1, 1e-5f);
    // Finger 4 never took the stick, so its release must not let go for finger 3.
    pointers->Up(4, {500, 100});
    EXPECT_TRUE(stick.held());
    pointers->Up(3, {600, 200});
    EXPECT_FALSE(stick.held());
    EXPECT_EQ(Axis("StickY"), 0);
    EXPECT_EQ(Axis("ExcvatorArm"), 1);
}

TEST_F(TouchRigFixture, StickMovesItsKnob) {
    TouchStick& stick = Stick({0, 0}, {200, 200});
    SceneObject& knob = Element("Knob", {0, 0}, {40, 40});
    // The knob's position now counts within the stick, not the canvas.
    knob.SetParent(&stick.object(), false);
    stick.knob = knob.ref();
    pointers->Down(0, {150, 100});
    // The finger is at (150, 100) and the centre at (100, 100), so the knob gets the offset (50,
    // 0) and not the finger's own position.
    EXPECT_EQ(knob.GetComponent<RectTransform>()->anchoredPosition, glm::vec2(50, 0));
    pointers->Up(0, {150, 100});
    EXPECT_EQ(knob.GetComponent<RectTransform>()->anchoredPosition, glm::vec2(0, 0));
}

}  // namespace
}  // namespace gw
