/*
 * Checks dragging and dropping of UI items by sending pointer events straight to the objects, with
 * no input device behind them. Each test builds its own fixture, which lays out the canvas and
 * runs one engine step before the events start. Begin-drag publishes the item in the static
 * Draggable::instance, and a drop is judged against that instance, so a test must send the drop
 * after the begin and before the end.
 */
#include <gtest/gtest.h>

#include "step.h"

#include "level/draggable.h"
#include "level/drop_area.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/events.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace gw {
namespace {

using test::kStep;

// An overlay canvas (one unit per pixel) with an item, its destination highlight and a drop area.
struct DragFixture {
    // Declared first because the references below are initialised from it, in declaration order.
    Engine engine;
    SceneObject& canvas = engine.CreateObject("Canvas");
    SceneObject& item = engine.CreateObject("Item");
    SceneObject& highlight = engine.CreateObject("Highlight");
    SceneObject& area = engine.CreateObject("Area");
    Draggable* draggable = nullptr;
    DropArea* dropArea = nullptr;

    DragFixture() {
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        for (SceneObject* o : {&item, &highlight, &area}) {
            o->SetParent(&canvas, false);
            o->AddComponent<RectTransform>();
            o->AddComponent<Image>();
        }
        // Offsets count from the screen centre (640, 360), which puts the item at pixel (440, 410)
        // and the area at (940, 360).
        item.GetComponent<RectTransform>()->anchoredPosition = {-200, 50};
        area.GetComponent<RectTransform>()->anchoredPosition = {300, 0};
        highlight.SetActive(false);
        draggable = item.AddComponent<Draggable>();
        draggable->destination = highlight.ref();
        draggable->Droptag = "Player";
        dropArea = area.AddComponent<DropArea>();
        // Parents, offsets and tags must be set before this step, since the first test expects
        // startpos to hold the item's offset as soon as the fixture is built.
        engine.Step(kStep);
    }

    // The event names the item as dragged even when it is sent to the area, as a drop is.
    ui::PointerEvent At(glm::vec2 p) {
        ui::PointerEvent e;
        e.position = p;
        e.dragged = item.ref();
        return e;
    }
};

TEST(DraggableTest, WhileDraggedTheItemFollowsThePointerShowsItsDestinationAndLetsRaysThrough) {
    DragFixture f;
    ASSERT_EQ(f.draggable->startpos, glm::vec3(-200, 50, 0));
    auto e = f.At({100, 200});
    ui::SendBeginDrag(f.item, e);
    EXPECT_EQ(Draggable::instance.get(), f.draggable);
    EXPECT_EQ(Draggable::picked.get(), &f.item);
    EXPECT_TRUE(f.highlight.activeSelf());
    EXPECT_FALSE(f.item.GetComponent<Image>()->raycastTarget);
    EXPECT_EQ(f.item.node().position(), glm::vec3(100, 200, 0));
    // 640 x 360 is the anchor point of a centred element on the 1280 x 720 screen.
    EXPECT_EQ(f.item.GetComponent<RectTransform>()->anchoredPosition, glm::vec2(100 - 640, 200 - 360));

    // The area below the pointer is what the pointer hits now, not the item over it.
    const glm::vec2 overArea = ui::ScreenCenter(f.area);
    e = f.At(overArea);
    ui::SendDrag(f.item, e);
    EXPECT_EQ(glm::vec2(f.item.node().position()), overArea);
    // Both now share the centre (940, 360), so this passes only because the drag switched off the
    // item's raycastTarget.
    EXPECT_EQ(ui::HitTest(f.engine, overArea), &f.area);

    ui::SendEndDrag(f.item, e);
    EXPECT_FALSE(f.highlight.activeSelf());
    EXPECT_TRUE(f.item.GetComponent<Image>()->raycastTarget);
    // The offset is back as soon as the drag ends; the node's pixel position is checked after a
    // step, at (440, 410).
    EXPECT_EQ(f.item.GetComponent<RectTransform>()->anchoredPosition, glm::vec2(-200, 50));
    f.engine.Step(kStep);
    EXPECT_EQ(glm::vec2(f.item.node().position()), glm::vec2(640 - 200, 360 + 50));
}

TEST(DraggableTest, DropAreaComparesTheDropTagExactly) {
    struct Case {
        const char* droptag;
        const char* areaTag;
        bool accepted;
    };
    // The refused pairs differ by case, by an empty tag and by one trailing space, so any trimming
    // or case folding in the comparison would show up here.
    for (Case c : {Case{"Player", "Player", true}, Case{"player", "Player", false}, Case{"", "Player", false},
                   Case{"Bin", "Bin", true}, Case{"Player ", "Player", false}}) {
        DragFixture f;
        f.draggable->Droptag = c.droptag;
        f.dropArea->otherTag = c.areaTag;
        int fired = 0;
        f.draggable->onDrop.AddListener([&fired] { ++fired; });
        auto e = f.At(ui::ScreenCenter(f.area));
        ui::SendBeginDrag(f.item, e);
        // The drop goes between begin and end, while the instance is still set.
        ui::SendDrop(f.area, e);
        ui::SendEndDrag(f.item, e);
        EXPECT_EQ(fired, c.accepted ? 1 : 0) << c.droptag << " on " << c.areaTag;
        // An accepted drop deactivates both the item and the area, while a refused one leaves both
        // active.
        EXPECT_EQ(f.item.activeSelf(), !c.accepted) << c.droptag;
        EXPECT_EQ(f.area.activeSelf(), !c.accepted) << c.droptag;
    }
}

TEST(DraggableTest, ADropWithNoItemBeingDraggedChangesNothing) {
    DragFixture f;
    // The instance is static and could outlast an earlier test's fixture, so it is cleared by
    // hand. The event still names the item, which shows that this alone is not enough for a drop.
    Draggable::instance.reset();
    auto e = f.At(ui::ScreenCenter(f.area));
    ui::SendDrop(f.area, e);
    EXPECT_TRUE(f.area.activeSelf());
    EXPECT_TRUE(f.item.activeSelf());
}

}  // namespace
}  // namespace gw
