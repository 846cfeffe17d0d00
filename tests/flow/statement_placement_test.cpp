/*
 * Activates a controls object carrying a StatementPlacement and checks what it does to another
 * object's rectangle: on a 1280 x 720 screen x and width take the component's values, on 720 x
 * 1280 they stay as they were.
 */
#include <gtest/gtest.h>

#include "flow/statement_placement.h"
#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/system.h"

namespace gw {
namespace {

TEST(StatementPlacementTest, ALevelsControlsPutTheStatementBetweenTheirClustersOnlyOnAWideScreen) {
    for (const auto& [screen, x, width] : {std::tuple{glm::vec2(1280, 720), 134.0f, 600.0f},
                                           std::tuple{glm::vec2(720, 1280), 0.0f, 640.0f}}) {
        Engine engine;
        engine.System<UiSystem>().SetScreenSize(screen);
        SceneObject& statement = engine.CreateObject("pnMission");
        auto* rt = statement.AddComponent<RectTransform>();
        rt->anchoredPosition = {0, 500};
        rt->size = {640, 104};
        SceneObject& controls = engine.CreateObject("Level18Controls");
        // The object is inactive while its component is filled in, so activation finds panel, x
        // and width already set. No frame is stepped, so the placement has to happen within
        // SetActive(true).
        controls.SetActive(false);
        auto* placement = controls.AddComponent<StatementPlacement>();
        placement->panel = rt->refAs<RectTransform>();
        placement->x = 134;
        placement->width = 600;
        controls.SetActive(true);
        EXPECT_EQ(rt->anchoredPosition, glm::vec2(x, 500)) << screen.x << ": the height stays the tween's";
        EXPECT_EQ(rt->size, glm::vec2(width, 104)) << screen.x;
    }
}

}  // namespace
}  // namespace gw
