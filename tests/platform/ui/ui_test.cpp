/*
 * Exercises the UI layer from layout to input: rectangles computed from anchors, pointer events
 * sent to objects, hit testing, tweens and a menu loaded from JSON. Most tests build a canvas with
 * elements through a common fixture and then either read rectangles or send events directly to an
 * object. Sending an event does not involve hit testing, so the two are checked apart. A probe
 * component records calls in order, which lets the tests compare whole sequences of handlers. Time
 * moves only when a test steps the engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/engine.h"
#include "platform/services/scene_manager.h"
#include "platform/animation/tween.h"
#include "platform/core/type_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/events.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/system.h"
#include "platform/ui/text.h"
#include "platform/animation/ui_tweens.h"

// Records what reaches it: bound operations and the drag-and-drop events that bubble to it.
class UiTestProbe : public gw::Component, public gw::ui::DropHandler, public gw::ui::BeginDragHandler {
public:
    // Bound operations, events and the listeners added by the click test all append here, so the
    // order between the different kinds of handler can be compared.
    std::vector<std::string> calls;
    gw::SceneObject* lastDragged = nullptr;

    // The name given here is what a binding's operation must spell, since the binding finds the
    // method by text.
    static void Register(gw::TypeBuilder<UiTestProbe>& t) { t.Op("Hit", &UiTestProbe::Hit); }
    void Hit() { calls.push_back("bound"); }
    void OnDrop(gw::ui::PointerEvent& e) override {
        calls.push_back("drop");
        lastDragged = e.dragged.get();
    }
    void OnBeginDrag(gw::ui::PointerEvent&) override { calls.push_back("begin"); }
};
// Registration puts the type into the global registry, where the click test looks it up by name to
// build a binding.
GW_REGISTER_COMPONENT(UiTestProbe)

namespace gw {
namespace {

// Compares each component with a float tolerance, because rectangles come out of multiplications
// by anchors and pivots and need not be exact.
void ExpectRect(const UiRect& r, glm::vec2 min, glm::vec2 size) {
    EXPECT_FLOAT_EQ(r.min.x, min.x);
    EXPECT_FLOAT_EQ(r.min.y, min.y);
    EXPECT_FLOAT_EQ(r.size.x, size.x);
    EXPECT_FLOAT_EQ(r.size.y, size.y);
}

// gtest constructs a new fixture for each TEST_F, so objects, screen size and time scale never
// carry over from one test to the next.
struct UiFixture : ::testing::Test {
    Engine engine;

    SceneObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        SceneObject& o = engine.CreateObject(name);
        o.AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
    // An element with a RectTransform at point anchors `anchor` of its parent, pivot in the middle.
    SceneObject& MakeElement(const std::string& name, SceneObject& parent, glm::vec2 anchor, glm::vec2 size) {
        SceneObject& o = engine.CreateObject(name);
        o.SetParent(&parent, false);
        auto* rt = o.AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->size = size;
        return o;
    }
    // The defaults give a 100 x 100 box in the middle of the parent. Images made with them under
    // the same parent cover each other exactly, which the hit test relies on.
    Image& MakeImage(const std::string& name, SceneObject& parent, glm::vec2 anchor = {0.5f, 0.5f},
                     glm::vec2 size = {100, 100}) {
        return *MakeElement(name, parent, anchor, size).AddComponent<Image>();
    }
};

// A rectangle's size is the anchor span times the parent's size, plus `size`. The pivot point lies
// at the same fraction of the anchor span, moved by the anchored position. For the margins case
// the width is 1000 - 20 = 980 and the left edge is 500 - 490 = 10; for the shifted stretch the
// left edge is 250 + 10 = 260.
TEST_F(UiFixture, RectanglesFollowAnchorsPivotAndSize) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, size;
        glm::vec2 expectMin, expectSize;
    };
    // Screen 1000 x 500.
    const Case cases[] = {
        {"centred default", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {450, 200}, {100, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, {10, 20}, {50, 30}},
        {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 40}, {955, 455}, {40, 40}},
        {"pivot moves the box, not the point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 60},
         {500, 190}, {100, 60}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {1000, 500}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20}, {980, 460}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}, {0, 0}, {1000, 80}},
        {"shifted stretch", {0.25f, 0}, {0.75f, 1}, {0, 0}, {10, 0}, {0, 0}, {260, 0}, {500, 500}},
    };
    // The expected rectangles are worked out for this screen, so the size must be set before any
    // of them is read.
    engine.System<UiSystem>().SetScreenSize({1000, 500});
    SceneObject& canvas = MakeCanvas("Canvas");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = MakeElement(c.name, canvas, {0, 0}, {0, 0});
        auto* rt = o.GetComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->size = c.size;
        ExpectRect(rt->ScreenRect(), c.expectMin, c.expectSize);
    }
    // The canvas has no RectTransform of its own here and stands for the whole screen.
    ExpectRect(ScreenRectOf(canvas), {0, 0}, {1000, 500});
}

TEST_F(UiFixture, NestedRectanglesUseOnlyTheParentsRectangles) {
    SceneObject& canvas = MakeCanvas("Canvas");
    // The canvas's and the panel's own node poses must not matter.
    canvas.node().SetLocalPosition({33, -7, 2});
    canvas.node().SetLocalScale({2, 2, 2});
    SceneObject& panel = MakeElement("Panel", canvas, {0, 0}, {200, 100});
    auto* panelRect = panel.GetComponent<RectTransform>();
    panelRect->pivot = {0, 0};
    // With the pivot and the anchors at the bottom left, the panel covers (100, 100) to (300,
    // 200). All the expected numbers below follow from that.
    panelRect->anchoredPosition = {100, 100};
    panel.node().SetLocalScale({0.5f, 3, 1});

    // An object without a rectangle passes its parent's through.
    SceneObject& group = engine.CreateObject("Group");
    group.SetParent(&panel, false);
    // This offset must be ignored as well: the group reports exactly the panel's rectangle.
    group.node().SetLocalPosition({-400, 90, 0});
    SceneObject& inset = MakeElement("Inset", group, {0, 0}, {-10, -10});
    // Moving only the upper anchor turns the point into a full stretch, so the size of -10 now
    // means 5 pixels of margin on each side: 200 x 100 at (100, 100) becomes 190 x 90 at (105,
    // 105).
    inset.GetComponent<RectTransform>()->anchorMax = {1, 1};
    SceneObject& badge = MakeElement("Badge", panel, {1, 1}, {20, 20});

    ExpectRect(ScreenRectOf(group), {100, 100}, {200, 100});
    ExpectRect(ScreenRectOf(inset), {105, 105}, {190, 90});
    glm::vec2 c = ui::ScreenCenter(badge);
    // The badge is centred on the panel's top right corner: 100 + 200 across and 100 + 100 up.
    EXPECT_FLOAT_EQ(c.x, 300);
    EXPECT_FLOAT_EQ(c.y, 200);
}

// Code that moves an element's node (a drag setting its world position to the pointer) and code that
// writes its anchored position must both be seen, and the anchored position wins when both happen.
TEST_F(UiFixture, NodeAndAnchoredPositionStayInStep) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& item = MakeElement("Item", canvas, {0, 0}, {50, 50});
    auto* rt = item.GetComponent<RectTransform>();
    // The anchor is the screen's bottom left corner and nothing scales the canvas, so anchored
    // position, screen position and node position should all be the same numbers.
    rt->anchoredPosition = {100, 200};
    engine.Step(1 / 60.f);
    EXPECT_FLOAT_EQ(item.node().position().x, 100);
    EXPECT_FLOAT_EQ(item.node().position().y, 200);

    item.node().SetPosition({640, 360, 0});
    engine.Step(1 / 60.f);  // the frame's end brings the anchored position along
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 640);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 360);

    item.node().SetPosition({10, 10, 0});
    rt->anchoredPosition = {100, 200};  // snap back written after the move in the same frame
    // No step lies between the two writes and this read, so the conflict has to be settled on
    // reading. Waiting for the frame's end would show 10 here.
    EXPECT_FLOAT_EQ(rt->ScreenRect().center().x, 100);
    EXPECT_FLOAT_EQ(item.node().position().y, 200);

    rt->SetScreenPosition({30, 40});
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 30);
    EXPECT_FLOAT_EQ(rt->ScreenPosition().y, 40);
}

TEST_F(UiFixture, ClickRunsBoundHandlersThenRuntimeListenersAndRemovingKeepsBound) {
    SceneObject& canvas = MakeCanvas("Canvas");
    // The probe sits on an object apart from the button, so a bound call reaches it only through
    // the binding's target reference and not by bubbling.
    SceneObject& target = engine.CreateObject("Target");
    auto* probe = target.AddComponent<UiTestProbe>();
    Image& img = MakeImage("Button", canvas);
    auto* button = img.object().AddComponent<Button>();
    EventBinding bound;
    bound.target = target.ref();
    bound.type = TypeRegistry::Global().Find("UiTestProbe");
    bound.operation = "Hit";
    // Bindings are kept apart from the listeners added in code. They run first, and
    // RemoveAllListeners leaves them in place.
    button->onClick.bindings.push_back(bound);
    button->onClick.AddListener([&] { probe->calls.push_back("runtime 1"); });
    button->onClick.AddListener([&] { probe->calls.push_back("runtime 2"); });
    button->onPointerDown.AddListener([&] { probe->calls.push_back("down"); });
    button->onPointerUp.AddListener([&] { probe->calls.push_back("up"); });

    ui::PointerEvent e;
    // The send functions return the object that took the event, or null when none did.
    EXPECT_EQ(ui::SendPointerDown(img.object(), e), &img.object());
    ui::SendPointerUp(img.object(), e);
    ui::SendPointerClick(img.object(), e);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"down", "up", "bound", "runtime 1", "runtime 2"}));

    probe->calls.clear();
    button->onClick.RemoveAllListeners();
    ui::SendPointerClick(img.object(), e);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"bound"}));
}

// The held look: the tint shows only between press and release, and the colour comes back however
// the hold ends, unless code chose a new colour while it was held.
TEST_F(UiFixture, AHeldButtonIsTintedUntilReleasedOrHidden) {
    SceneObject& canvas = MakeCanvas("Canvas");
    const glm::vec4 yellow{1, 0.8f, 0.2f, 1};
    const glm::vec4 tint{0.5f, 0.5f, 0.5f, 1};
    // The tint multiplies each channel, giving (0.5, 0.4, 0.1, 1) for the yellow used here.
    const glm::vec4 held = yellow * tint;
    const glm::vec4 red{1, 0, 0, 1};
    // Each value is a way for the hold to end, except the last, where the press must not start a
    // hold at all.
    enum class End { Release, Hide, RecolourThenRelease, NotInteractable };
    const struct {
        End end;
        glm::vec4 afterPress;
        glm::vec4 afterEnd;
    } cases[] = {
        {End::Release, held, yellow},
        {End::Hide, held, yellow},
        {End::RecolourThenRelease, red, red},
        {End::NotInteractable, yellow, yellow},
    };
    // Every case leaves its button behind on the same canvas. They overlap, which does no harm
    // because the events go straight to the object and not through a hit test.
    for (const auto& c : cases) {
        Image& img = MakeImage("Button", canvas);
        img.color = yellow;
        auto* button = img.object().AddComponent<Button>();
        button->pressedTint = tint;
        button->interactable = c.end != End::NotInteractable;
        ui::PointerEvent e;
        ui::SendPointerDown(img.object(), e);
        // The new colour is written while the tint is showing. Release must then leave red alone
        // instead of bringing back the yellow from before the press.
        if (c.end == End::RecolourThenRelease) img.color = red;
        EXPECT_EQ(img.color, c.afterPress) << static_cast<int>(c.end);
        if (c.end == End::Hide) {
            // No release is sent in this case, so hiding alone has to end the hold. The object is
            // shown again before the check, as it would reappear to a player.
            img.object().SetActive(false);
            img.object().SetActive(true);
        } else {
            ui::SendPointerUp(img.object(), e);
        }
        EXPECT_EQ(img.color, c.afterEnd) << static_cast<int>(c.end);
    }
}

TEST_F(UiFixture, ButtonsThatAreNotInteractableIgnoreThePointer) {
    struct Case {
        const char* name;
        bool interactable, enabled, active, groupInteractable, groupEnabled;
        int expectedClicks;
    };
    const Case cases[] = {
        {"interactable", true, true, true, true, true, 1},
        {"interactable flag off", false, true, true, true, true, 0},
        {"component disabled", true, false, true, true, true, 0},
        {"object inactive", true, true, false, true, true, 0},
        {"group not interactable", true, true, true, false, true, 0},
        {"disabled group has no say", true, true, true, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The group sits on the canvas and governs everything under it, so each case gets a canvas
        // of its own.
        SceneObject& canvas = MakeCanvas(std::string("Canvas ") + c.name);
        auto* group = canvas.AddComponent<CanvasGroup>();
        group->interactable = c.groupInteractable;
        // A disabled group is skipped when the button asks whether it may react, so its
        // interactable flag of false has no effect in the last case.
        group->SetEnabled(c.groupEnabled);
        Image& img = MakeImage("Button", canvas);
        auto* button = img.object().AddComponent<Button>();
        int clicks = 0, downs = 0;
        button->onClick.AddListener([&] { ++clicks; });
        button->onPointerDown.AddListener([&] { ++downs; });
        button->interactable = c.interactable;
        button->SetEnabled(c.enabled);
        img.object().SetActive(c.active);

        ui::PointerEvent e;
        ui::SendPointerDown(img.object(), e);
        ui::SendPointerClick(img.object(), e);
        EXPECT_EQ(clicks, c.expectedClicks);
        // One press and one click are sent, so both counters must agree: the conditions that block
        // a click block a press as well.
        EXPECT_EQ(downs, c.expectedClicks);
        button->Press();
        // Press obeys the same conditions as a pointer click. A usable button goes from 1 to 2, a
        // blocked one stays at 0.
        EXPECT_EQ(clicks, 2 * c.expectedClicks);
    }
}

TEST_F(UiFixture, PointerEventsBubbleToTheNearestHandler) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& area = MakeElement("Area", canvas, {0.5f, 0.5f}, {300, 300});
    auto* areaProbe = area.AddComponent<UiTestProbe>();
    Image& icon = MakeImage("Icon", area);
    SceneObject& item = MakeImage("Item", canvas).object();

    ui::PointerEvent e;
    e.dragged = item.ref();
    // The icon has only an Image, which does not handle drops, so the event climbs to the area and
    // the area is returned.
    EXPECT_EQ(ui::SendDrop(icon.object(), e), &area);
    EXPECT_EQ(areaProbe->lastDragged, &item);

    // A disabled handler on the element itself is passed over.
    auto* iconProbe = icon.object().AddComponent<UiTestProbe>();
    iconProbe->SetEnabled(false);
    // The disabled probe neither receives the event nor stops it, so the area takes it.
    EXPECT_EQ(ui::SendBeginDrag(icon.object(), e), &area);
    iconProbe->SetEnabled(true);
    EXPECT_EQ(ui::SendBeginDrag(icon.object(), e), &icon.object());
    // The area's "begin" dates from the time when the icon's probe was disabled. The second send
    // stopped at the icon.
    EXPECT_EQ(areaProbe->calls, (std::vector<std::string>{"drop", "begin"}));
    EXPECT_EQ(iconProbe->calls, (std::vector<std::string>{"begin"}));

    // Every handler on the element gets it, and the event goes no further up.
    auto* secondProbe = icon.object().AddComponent<UiTestProbe>();
    EXPECT_EQ(ui::SendDrop(icon.object(), e), &icon.object());
    EXPECT_EQ(iconProbe->calls, (std::vector<std::string>{"begin", "drop"}));
    EXPECT_EQ(secondProbe->calls, (std::vector<std::string>{"drop"}));
    // The area's list is unchanged, which shows that the last drop did not travel on after the
    // icon's two probes had it.
    EXPECT_EQ(areaProbe->calls, (std::vector<std::string>{"drop", "begin"}));

    // Nobody up the chain handles a click.
    EXPECT_EQ(ui::SendPointerClick(icon.object(), e), nullptr);
}

TEST_F(UiFixture, HitTestFindsTheTopmostRaycastTarget) {
    SceneObject& low = MakeCanvas("Low", 0);
    SceneObject& high = MakeCanvas("High", 5);
    // Large enough to lie under both test points, so it is the answer whenever nothing on the
    // upper canvas qualifies.
    SceneObject* back = &MakeImage("Back", low, {0.5f, 0.5f}, {1000, 1000}).object();
    Image& first = MakeImage("First", high);
    Image& second = MakeImage("Second", high);
    SceneObject* child = &MakeImage("Child", second.object(), {0.5f, 0.5f}, {10, 10}).object();
    // The child reaches only 5 pixels from the centre and its parent 50, so a point 20 pixels to
    // the side misses the child but still hits the two siblings.
    const glm::vec2 middle{640, 360}, beside{660, 360};

    // The sorting order decides, not which canvas came first.
    low.GetComponent<Canvas>()->sortingOrder = 10;
    EXPECT_EQ(ui::HitTest(engine, middle), back);
    low.GetComponent<Canvas>()->sortingOrder = 0;

    struct Step {
        const char* name;
        std::function<void()> change;
        glm::vec2 at;
        SceneObject* expected;
    };
    // The steps run in order on the same objects and their changes add up. "inactive", for
    // instance, reaches the back image only because the second image stopped being a raycast
    // target one step earlier. Moving or removing a step changes what the later ones prove.
    const Step steps[] = {
        {"a child lies above its parent", [] {}, middle, child},
        {"beside the child: the later sibling", [] {}, beside, &second.object()},
        {"alpha does not matter", [&] { second.SetAlpha(0); }, beside, &second.object()},
        {"not a raycast target", [&] { second.raycastTarget = false; }, beside, &first.object()},
        {"inactive", [&] { first.object().SetActive(false); }, beside, back},
        {"group not blocking raycasts",
         [&] {
             // The image has to be active again first, otherwise the point would miss it for the
             // previous step's reason and the group would prove nothing.
             first.object().SetActive(true);
             first.object().AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         beside, back},
        {"disabled canvas", [&] { high.GetComponent<Canvas>()->SetEnabled(false); }, middle, back},
        {"outside everything", [] {}, {-1, 360}, nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.change();
        EXPECT_EQ(ui::HitTest(engine, s.at), s.expected);
    }
}

TEST(UiImageTest, FillAmountIsClampedOnEveryWrite) {
    struct Case {
        float in, out;
    };
    // Not-a-number is included because it fails every ordered comparison and could slip through a
    // plain clamp. It must end up as 0.
    const Case cases[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 1}, {std::nanf(""), 0}};
    Engine engine;
    auto* img = engine.CreateObject("Bar").AddComponent<Image>();
    for (const Case& c : cases) {
        img->SetFillAmount(c.in);
        EXPECT_EQ(img->fillAmount(), c.out) << c.in;
    }
    img->SetFillAmount(0.5f);
    // The tween aims past the limit. After 0.75 s it has reached 0.5 + 1.5 * 0.75 = 1.625, and the
    // setter must still hold the amount at 1.
    tweens::FillAmount(*img, 2, 1).SetEase(Ease::Linear);
    engine.Step(0.75f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);
}

TEST_F(UiFixture, UnscaledAlphaTweenRunsWhileTimeIsStopped) {
    SceneObject& canvas = MakeCanvas("Canvas");
    Image& fade = MakeImage("Fade", canvas);
    Image& frozen = MakeImage("Frozen", canvas);
    auto* label = MakeElement("Label", canvas, {0.5f, 0.5f}, {100, 20}).AddComponent<Text>();
    auto* rect = fade.GetComponent<RectTransform>();
    // With a scale of 0 only the tweens marked unscaled advance. The frozen image has an ordinary
    // tween and must keep its alpha of 1 throughout.
    engine.time().timeScale = 0;

    int updates = 0;
    tweens::Alpha(fade, 0, 1).SetEase(Ease::Linear).SetUnscaled().OnUpdate([&] { ++updates; });
    tweens::Alpha(frozen, 0, 1).SetEase(Ease::Linear);
    // No ease is set here, so this tween runs on the default curve, unlike the two linear ones
    // above.
    tweens::Alpha(*label, 0.5f, 1).SetUnscaled();
    tweens::AnchorPosY(*rect, 50, 1).SetUnscaled();
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(fade.alpha(), 0.5f);
    EXPECT_EQ(updates, 1);
    EXPECT_FLOAT_EQ(frozen.alpha(), 1);

    // Killing by the component's address stops a tween where it is.
    EXPECT_EQ(engine.System<TweenManager>().KillTarget(&fade), 1);
    EXPECT_EQ(tweens::KillUi(*label), 1);
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(fade.alpha(), 0.5f);
    // The alpha goes from 1 towards 0.5, so three quarters of the way is 1 - 0.375. The second
    // step adds nothing, because the tween was killed after the first.
    EXPECT_FLOAT_EQ(label->alpha(), 0.625f);  // out-quad at half time: three quarters of the way
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 50);
    EXPECT_FLOAT_EQ(frozen.alpha(), 1);
}

TEST(UiSceneFileTest, ButtonBoundInDataDeactivatesAnotherObject) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time from writing into each other's
    // directory.
    fs::path dir = fs::temp_directory_path() / ("gw_ui_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path file = dir / "menu.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the scene is loaded from the file.
    std::ofstream(file) << R"({ "scene": "Menu", "objects": [
        { "name": "Door" },
        { "name": "Canvas", "components": [ { "type": "Canvas", "sortingOrder": 3 } ],
          "children": [
            { "name": "Close", "components": [
                { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                  "anchoredPosition": [10, 10], "size": [80, 40] },
                { "type": "Image", "fillAmount": 3, "fillMethod": "Radial360" },
                { "type": "Button", "onClick": [ { "target": {"ref": "Door"}, "call": "SetActive", "arg": false } ] } ] },
            { "name": "Label", "components": [
                { "type": "Text", "text": "Close", "alignment": "UpperLeft", "raycastTarget": false },
                { "type": "Button", "enabled": false,
                  "onClick": [ { "target": {"ref": "Canvas/Close"}, "call": "Button.Press" } ] } ] } ] } ] })";

    Engine engine;
    ASSERT_TRUE(engine.System<SceneManager>().LoadFileAdditive(file.string()).ok()) << engine.System<SceneManager>().lastError();
    SceneObject* close = engine.FindPath("Canvas/Close");
    SceneObject* door = engine.FindPath("Door");
    // Both pointers are dereferenced below, so a missing object has to end the test here.
    ASSERT_TRUE(close && door);
    auto* img = close->GetComponent<Image>();
    // The file asks for 3, so loading is held to the same limit as a write from code.
    EXPECT_EQ(img->fillAmount(), 1);
    EXPECT_EQ(img->fillMethod, FillMethod::Radial360);
    EXPECT_EQ(engine.FindPath("Canvas/Label")->GetComponent<Text>()->alignment, TextAnchor::UpperLeft);

    // Close covers (10, 10) to (90, 50), which puts (50, 30) at its centre.
    EXPECT_EQ(ui::HitTest(engine, {50, 30}), close);
    ui::PointerEvent e;
    e.position = ui::ScreenCenter(*close);
    EXPECT_EQ(e.position, glm::vec2(50, 30));
    EXPECT_EQ(ui::SendPointerClick(*close, e), close);
    EXPECT_FALSE(door->activeSelf());

    // Press is callable by name: a binding on another button clicks this one.
    door->SetActive(true);
    auto* relay = engine.FindPath("Canvas/Label")->GetComponent<Button>();
    // The file loads this button disabled, and a disabled button ignores Press. Once enabled, its
    // binding presses Close, whose own binding then deactivates the door.
    relay->SetEnabled(true);
    relay->Press();
    EXPECT_FALSE(door->activeSelf());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace gw
