/*
 * Checks how a canvas scale factor is derived from the screen size and how that factor reaches the
 * elements below the canvas. The first test asks bare scalers for factors without an engine. The
 * second builds a small hierarchy and compares screen rectangles with the unscaled layout values.
 * There the screen size belongs to the UI system, and changing it changes the rectangles read
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/system.h"

namespace gw {
namespace {

TEST(CanvasScalerTest, TheFactorFollowsTheModeAndTheScreen) {
    struct Case {
        ScreenMatchMode mode;
        float match;
        glm::vec2 screen;
        float factor;
    };
    // Halfway between width and height is the geometric mean of the two ratios: the root of 0.625
    // * 1.778 is about 1.054, where a plain average would give 1.201.
    const float portraitMean = std::sqrt(0.625f * (1280.0f / 720));
    // The ratios are taken against 1280 x 720. For 1024 x 768 they are 0.8 and 1.067: Expand takes
    // the smaller so that everything fits, Shrink the larger.
    const Case cases[] = {
        {ScreenMatchMode::MatchWidthOrHeight, 0, {1920, 1080}, 1.5f},
        {ScreenMatchMode::MatchWidthOrHeight, 1, {2560, 1440}, 2},
        {ScreenMatchMode::MatchWidthOrHeight, 0, {800, 1280}, 0.625f},
        {ScreenMatchMode::MatchWidthOrHeight, 1, {800, 1280}, 1280.0f / 720},
        {ScreenMatchMode::MatchWidthOrHeight, 0.5f, {800, 1280}, portraitMean},
        {ScreenMatchMode::Expand, 0, {800, 1280}, 0.625f},
        {ScreenMatchMode::Expand, 0, {1024, 768}, 0.8f},
        {ScreenMatchMode::Shrink, 0, {1024, 768}, 768.0f / 720},
    };
    for (const Case& c : cases) {
        CanvasScaler s;
        s.screenMatchMode = c.mode;
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ScaleFor(c.screen), c.factor, 1e-5f) << static_cast<int>(c.mode) << " " << c.screen.x;
    }
    CanvasScaler byHeightUnlessUpright;
    byHeightUnlessUpright.matchWidthOrHeight = 1;
    // The portrait match replaces the ordinary one only on upright screens, so 1024 x 768 still
    // goes by height while 800 x 1280 goes by width.
    byHeightUnlessUpright.portraitMatchWidthOrHeight = 0;
    EXPECT_NEAR(byHeightUnlessUpright.ScaleFor({1024, 768}), 768.0f / 720, 1e-5f);
    EXPECT_NEAR(byHeightUnlessUpright.ScaleFor({800, 1280}), 0.625f, 1e-5f);

    // A layout re-flowed for upright phones is drawn at its own size there, and the landscape
    // reference still rules a wide screen.
    CanvasScaler reflowed;
    reflowed.matchWidthOrHeight = 1;
    reflowed.portraitReferenceResolution = {720, 1280};
    EXPECT_NEAR(reflowed.ScaleFor({720, 1280}), 1, 1e-5f);
    EXPECT_NEAR(reflowed.ScaleFor({390, 844}), 390.0f / 720, 1e-5f);
    // The ratios are 640 / 720 = 0.889 and 844 / 1280 = 0.659. The smaller one wins although the
    // match value is 1, or the layout would be too wide.
    EXPECT_NEAR(reflowed.ScaleFor({640, 844}), 844.0f / 1280, 1e-5f) << "a squarer upright screen fits it whole";
    EXPECT_NEAR(reflowed.ScaleFor({1920, 1080}), 1.5f, 1e-5f);
}

TEST(CanvasScalerTest, ElementsKeepTheirShareOfTheScreenAndScreenPointsRoundTrip) {
    Engine engine;
    engine.System<UiSystem>().SetScreenSize({1920, 1080});
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>()->screenMatchMode = ScreenMatchMode::Expand;
    SceneObject& corner = engine.CreateObject("Corner");
    corner.SetParent(&canvas, false);
    auto* rt = corner.AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {1, 0};
    rt->pivot = {1, 0};
    rt->anchoredPosition = {-24, 24};
    rt->size = {124, 124};
    SceneObject& inside = engine.CreateObject("Inside");
    inside.SetParent(&corner, false);
    auto* fill = inside.AddComponent<RectTransform>();
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    fill->size = {-10, -10};

    UiRect r = rt->ScreenRect();
    // The factor is 1.5, so 124 becomes 186 and the 24 unit margin becomes 36 pixels.
    EXPECT_EQ(r.size, glm::vec2(186, 186));
    EXPECT_EQ(r.min, glm::vec2(1920 - 36 - 186, 36));
    // The parent's 186 pixels less 10 * 1.5 leave 171.
    EXPECT_EQ(fill->ScreenRect().size, glm::vec2(171, 171)) << "stretched: the span plus the scaled offset";

    rt->SetScreenPosition({1000, 500});
    EXPECT_EQ(rt->ScreenPosition(), glm::vec2(1000, 500));
    // Anchored positions stay in unscaled units measured from the anchor, here the bottom right
    // corner at x = 1920, so the pixel offset is divided by the factor.
    EXPECT_EQ(rt->anchoredPosition, glm::vec2((1000 - 1920) / 1.5f, 500 / 1.5f));

    engine.System<UiSystem>().SetScreenSize({1280, 720});
    EXPECT_EQ(rt->ScreenRect().size, glm::vec2(124, 124)) << "the reference screen is laid out as written";
}

}  // namespace
}  // namespace gw
