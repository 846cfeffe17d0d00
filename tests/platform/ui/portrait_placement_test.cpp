/*
 * Checks that an element swaps between its landscape layout and its portrait values when the
 * screen turns. The landscape values are those the rectangle already has, and the placement
 * component supplies the upright ones. A turn is a new screen size followed by an engine step,
 * during which the swap takes place. Each orientation's current values are kept for the next time
 * the screen returns to it.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/portrait_placement.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/system.h"

namespace gw {
namespace {

struct Fixture {
    Engine engine;
    RectTransform* rect = nullptr;
    PortraitPlacement* portrait = nullptr;

    explicit Fixture(glm::vec2 screen) {
        engine.System<UiSystem>().SetScreenSize(screen);
        SceneObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& button = engine.CreateObject("Button");
        button.SetParent(&canvas, false);
        rect = button.AddComponent<RectTransform>();
        rect->anchoredPosition = {300, -130};
        rect->size = {260, 80};
        portrait = button.AddComponent<PortraitPlacement>();
        // The object is already active when this is written, so the tests step once before they
        // look at the result.
        portrait->anchoredPosition = {0, -290};
    }
    void Turn(glm::vec2 screen) {
        engine.System<UiSystem>().SetScreenSize(screen);
        engine.Step(1.0f / 60);
    }
};

TEST(PortraitPlacementTest, AnUprightScreenTakesThePortraitValuesAndKeepsTheRest) {
    Fixture f({720, 1280});
    f.engine.Step(1.0f / 60);
    EXPECT_EQ(f.rect->anchoredPosition, glm::vec2(0, -290));
    EXPECT_EQ(f.rect->size, glm::vec2(260, 80)) << "a size left out keeps the landscape one";
    // The element is anchored to the middle of the screen, (360, 640), and the portrait offset is
    // added to that.
    EXPECT_EQ(f.rect->ScreenRect().center(), glm::vec2(360, 640 - 290));

    f.Turn({1280, 720});
    EXPECT_EQ(f.rect->anchoredPosition, glm::vec2(300, -130));
    f.Turn({1280, 720});
    EXPECT_EQ(f.rect->anchoredPosition, glm::vec2(300, -130)) << "no turn, no swap";
}

TEST(PortraitPlacementTest, EachOrientationKeepsWhatWasChangedInIt) {
    Fixture f({1280, 720});
    f.engine.Step(1.0f / 60);
    EXPECT_EQ(f.rect->anchoredPosition, glm::vec2(300, -130)) << "a wide screen is laid out as written";
    f.Turn({720, 1280});
    // Only y is changed, so the later (0, 500) shows both that the edit was kept and that x still
    // comes from the portrait value.
    f.rect->anchoredPosition.y = 500;  // a tween moving the element while upright
    f.Turn({1280, 720});
    EXPECT_EQ(f.rect->anchoredPosition, glm::vec2(300, -130));
    f.Turn({720, 1280});
    EXPECT_EQ(f.rect->anchoredPosition, glm::vec2(0, 500));
}

TEST(PortraitPlacementTest, APlacementReadFromLevelDataHoldsBeforeTheFirstFrame) {
    Engine engine;
    engine.System<UiSystem>().SetScreenSize({720, 1280});
    SceneObject& card = engine.CreateObject("Card");
    card.SetActive(false);  // as a scene file's object: its fields are set before it wakes
    auto* rect = card.AddComponent<RectTransform>();
    rect->anchoredPosition = {-540, -265};
    card.AddComponent<PortraitPlacement>()->anchoredPosition = {0, -220};
    // Waking applies the portrait values at once; no Step runs between this and the check.
    card.SetActive(true);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, -220)) << "a Start that notes where the card rests sees this";
}

}  // namespace
}  // namespace gw
