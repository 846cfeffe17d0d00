/*
 * Drives the pointer system with hand-made presses, moves and releases and checks which elements
 * get which events, and in what order. Journaled elements append each event to one list shared by
 * the test, so a single comparison covers both recipients and order. Buttons count clicks instead,
 * and pointers that don't act on the UI are checked through the look delta.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/events.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/system.h"

namespace gw {
namespace {

// Writes every pointer event it gets, by name, to a shared journal.
class PointerJournal : public Component,
                       public ui::PointerDownHandler,
                       public ui::PointerUpHandler,
                       public ui::PointerClickHandler,
                       public ui::BeginDragHandler,
                       public ui::DragHandler,
                       public ui::EndDragHandler,
                       public ui::DropHandler {
public:
    // Must be set before the first event arrives, because Note uses it unchecked.
    std::vector<std::string>* journal = nullptr;
    // An entry reads "A:down", or "Slot:drop(Item)" when the event carries a dragged object.
    void Note(const char* what, ui::PointerEvent& e) {
        journal->push_back(object().name + ":" + what + (e.dragged ? "(" + e.dragged->name + ")" : ""));
    }
    void OnPointerDown(ui::PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(ui::PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(ui::PointerEvent& e) override { Note("click", e); }
    void OnBeginDrag(ui::PointerEvent& e) override { Note("begin", e); }
    void OnDrag(ui::PointerEvent& e) override { Note("drag", e); }
    void OnEndDrag(ui::PointerEvent& e) override { Note("end", e); }
    void OnDrop(ui::PointerEvent& e) override { Note("drop", e); }
};

// Sets up an 800 by 600 screen with one canvas and no scaler, so element coordinates are screen
// pixels.
struct PointerFixture : ::testing::Test {
    Engine engine;
    SceneObject* canvas = nullptr;
    PointerInput* pointers = nullptr;
    std::vector<std::string> journal;

    void SetUp() override {
        engine.System<UiSystem>().SetScreenSize({800, 600});
        canvas = &engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        pointers = &engine.System<PointerInput>();
    }
    // Makes a 100 by 100 element whose minimum corner is at the given point, so {300, 0} covers x
    // from 300 to 400. Without a journal the element has no handlers until the test adds some.
    SceneObject& Element(const std::string& name, glm::vec2 corner, bool journaled = true) {
        SceneObject& o = engine.CreateObject(name);
        o.SetParent(canvas, false);
        auto* rt = o.AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0);
        rt->anchoredPosition = corner;
        rt->size = {100, 100};
        o.AddComponent<Image>();
        if (journaled) o.AddComponent<PointerJournal>()->journal = &journal;
        return o;
    }
};

TEST_F(PointerFixture, PressAndReleaseOnAnElementClicksIt) {
    Element("A", {0, 0});
    pointers->Down(PointerInput::kMouseLeft, {50, 50});
    pointers->Move(PointerInput::kMouseLeft, {52, 51});  // under the drag threshold
    pointers->Up(PointerInput::kMouseLeft, {52, 51});
    // The release is reported before the click, and the small move leaves no drag entries.
    EXPECT_EQ(journal, (std::vector<std::string>{"A:down", "A:up", "A:click"}));
}

TEST_F(PointerFixture, ReleaseAwayFromThePressedElementDoesNotClick) {
    Element("A", {0, 0});
    Element("B", {300, 0});
    SceneObject& button = Element("Button", {600, 0}, false);
    int clicks = 0;
    button.AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    pointers->Down(0, {650, 50});
    EXPECT_TRUE(pointers->IsPressed(button));
    // This point lies over B, which must get neither the release nor a click because it was not
    // pressed.
    pointers->Up(0, {350, 50});
    EXPECT_FALSE(pointers->IsPressed(button));
    EXPECT_EQ(clicks, 0);
    pointers->Down(0, {650, 50});
    // The release point differs from the press but is still inside the button, which is enough for
    // a click.
    pointers->Up(0, {660, 60});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(journal.empty()) << "A and B were never pressed";
}

TEST_F(PointerFixture, DraggingSendsBeginDragDropAndEndInOrder) {
    Element("Item", {0, 0});
    Element("Slot", {400, 0});
    pointers->Down(0, {50, 50});
    pointers->Move(0, {150, 50});  // past the threshold: the drag begins
    pointers->Move(0, {450, 50});
    pointers->Up(0, {450, 50});
    // The first move yields both the begin and a drag, the second move another drag. On release
    // the pressed item hears first, then the element under the pointer, and the end comes last so
    // that the drop is handled before the drag is over. No click follows.
    EXPECT_EQ(journal, (std::vector<std::string>{"Item:down", "Item:begin(Item)", "Item:drag(Item)", "Item:drag(Item)",
                                                 "Item:up(Item)", "Slot:drop(Item)", "Item:end(Item)"}));
}

TEST_F(PointerFixture, ADragTakenByAParentReleasesThePressedChildWithoutAClick) {
    SceneObject& list = Element("List", {0, 0});
    SceneObject& row = Element("Row", {0, 0}, false);
    // The row covers the same square as the list, so the press at {50, 50} lands on the row's
    // button.
    row.SetParent(&list, false);
    int clicks = 0;
    row.AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    pointers->Down(0, {50, 50});
    // Moves 40 pixels and stays inside both elements, so the missing click comes from the drag and
    // not from leaving the button.
    pointers->Move(0, {50, 90});
    pointers->Up(0, {50, 90});
    EXPECT_EQ(clicks, 0);
    // The begin event still names the pressed row; from the first drag event on, the list is the
    // dragged object. The list gets no down or up, since the press belonged to the row.
    EXPECT_EQ(journal, (std::vector<std::string>{"List:begin(Row)", "List:drag(List)", "List:drop(List)", "List:end(List)"}));
}

TEST_F(PointerFixture, PointersOffTheUiAndTheRightButtonAreLookDrags) {
    Element("A", {0, 0});
    pointers->Down(0, {500, 500});  // nothing there
    pointers->Move(0, {510, 480});
    pointers->Down(PointerInput::kMouseRight, {50, 50}, true);  // over A, but look-only
    pointers->Move(PointerInput::kMouseRight, {55, 50});
    // The movements of both held pointers add up: (10, -20) and (5, 0).
    EXPECT_EQ(pointers->lookDelta(), glm::vec2(15, -20));
    EXPECT_TRUE(journal.empty());
    engine.Step(0.02f);
    EXPECT_EQ(pointers->lookDelta(), glm::vec2(0, 0)) << "cleared at frame end";
    // Both pointers are still down here, as the frame end clears the delta but releases nothing.
    pointers->ReleaseAll();
    EXPECT_EQ(pointers->downCount(), 0);
}

TEST_F(PointerFixture, AnElementDestroyedWhilePressedIsSkipped) {
    SceneObject& a = Element("A", {0, 0});
    pointers->Down(0, {50, 50});
    engine.Destroy(a);
    // Runs a frame after the destruction; the reference a must not be used from here on.
    engine.Step(0.02f);
    // A move this long would begin a drag if the pointer still held the element.
    pointers->Move(0, {200, 50});
    pointers->Up(0, {200, 50});
    EXPECT_EQ(journal, (std::vector<std::string>{"A:down"}));
}

}  // namespace
}  // namespace gw
