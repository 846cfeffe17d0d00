/*
 * Lets the player move and resize the on-screen controls, and keeps the result in the settings
 * store. Start records the authored rectangles and then lays the saved ones over them; LateUpdate
 * repeats the restore and the overlay when the orientation flips. In edit mode handles on a
 * separate root canvas pass drags to MoveControl and ResizeControl, which change the controls
 * directly, and the handles are placed over them again each frame. Nothing is stored until
 * EndEdit. Saved and authored rectangles are both matched to controls by path below this object.
 */
#include "settings/touch_layout.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "flow/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/type_builder.h"
#include "platform/input/touch_controls.h"
#include "platform/services/settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/system.h"
#include "settings/ui_factory.h"

namespace gw {

using namespace ui_factory;

namespace {

constexpr int kOverlayOrder = 40;
constexpr float kCornerSize = 36;
const glm::vec4 kHandleColor{0.2f, 0.6f, 1, 0.35f};
const glm::vec4 kCornerColor{0.2f, 0.6f, 1, 0.9f};

bool IsControl(const SceneObject& o) { return o.GetComponent<TouchButton>() || o.GetComponent<TouchStick>(); }

// A handle over one control: dragging it (or its corner) moves (or resizes) the control. The grab
// point is kept, so the control stays under the finger exactly.
class LayoutHandle : public Component, public ui::BeginDragHandler, public ui::DragHandler, public ui::PointerDownHandler {
public:
    // Held as a plain Component and cast back to TouchLayout in OnDrag, so only a TouchLayout may
    // be stored here.
    Ref<Component> layout;
    Ref<SceneObject> control;
    bool resize = false;

    // Taken, so that a press on a handle never reaches what lies below the overlay.
    void OnPointerDown(ui::PointerEvent&) override {}
    void OnBeginDrag(ui::PointerEvent& e) override {
        SceneObject* c = control.get();
        if (!c) return;
        auto* rt = c->GetComponent<RectTransform>();
        // Position minus delta is where the pointer was before the movement that began the drag,
        // so that first movement counts too.
        grabbedAt_ = e.position - e.delta;
        startPivot_ = rt->ScreenPosition();
        startSize_ = rt->size;
    }
    // Works from the values stored at the start of the drag instead of adding up small steps, so
    // clamping causes no drift: a control dragged past the screen edge comes back under the
    // finger. With the pivot at x 100 and the grab at x 300, a pointer at x 350 asks for x 150.
    void OnDrag(ui::PointerEvent& e) override {
        auto* owner = static_cast<TouchLayout*>(layout.get());
        SceneObject* c = control.get();
        if (!owner || !c) return;
        const glm::vec2 moved = e.position - grabbedAt_;
        // Pointer movement is in screen pixels and size in canvas units, hence the division: 60
        // pixels at a scale of 1.5 add 40 units.
        if (resize) owner->ResizeControl(*c, startSize_ + glm::vec2(moved.x, moved.y) / UiScaleOf(*c));
        else owner->MoveControl(*c, startPivot_ + moved);
    }

private:
    glm::vec2 grabbedAt_{0}, startPivot_{0}, startSize_{0};
};

}  // namespace

void TouchLayout::Register(TypeBuilder<TouchLayout>& t) {
    t.Field("machine", &TouchLayout::machine);
    t.Op("Edit", &TouchLayout::Edit);
    t.Op("EndEdit", &TouchLayout::EndEdit);
    t.Op("ResetLayout", &TouchLayout::ResetLayout);
}
GW_REGISTER_COMPONENT(TouchLayout)

bool TouchLayout::Portrait(Engine& engine) {
    const glm::vec2 s = engine.System<UiSystem>().screenSize();
    // A square screen counts as landscape.
    return s.y > s.x;
}

// An active control here is one whose own object and parents below this one are active. This
// object's own state is not looked at, so the controls are still found while the panel itself is
// hidden.
std::vector<SceneObject*> TouchLayout::Controls(bool activeOnly) {
    std::vector<SceneObject*> out;
    object().ForEachInSubtree([&](SceneObject& o) {
        if (!IsControl(o) || !o.GetComponent<RectTransform>()) return;
        if (activeOnly)
            for (SceneObject* p = &o; p && p != &object(); p = p->parent())
                if (!p->activeSelf()) return;
        out.push_back(&o);
    });
    return out;
}

// Joins the names from just below this object down to the control. The result is the key in both
// the authored map and the saved JSON, so controls need distinct paths to have entries of their
// own.
std::string TouchLayout::RelativePath(SceneObject& control) {
    std::string path;
    for (SceneObject* p = &control; p && p != &object(); p = p->parent()) path = p->name + (path.empty() ? "" : "/" + path);
    return path;
}

// Worked out afresh on each call, so it follows the present orientation and, with no machine name,
// the groups that are active now. Active controls under SwingControls and BoomControls on a wide
// screen give "touch.BoomControls+SwingControls.landscape".
std::string TouchLayout::LayoutKey() {
    std::string name = machine;
    if (name.empty()) {
        std::vector<std::string> groups;
        for (SceneObject* c : Controls(true)) {
            // Climbs to the direct child of this object that holds the control; several controls
            // in one group add its name once.
            SceneObject* top = c;
            while (top->parent() && top->parent() != &object()) top = top->parent();
            if (std::find(groups.begin(), groups.end(), top->name) == groups.end()) groups.push_back(top->name);
        }
        // Sorted so that the order of the children in the scene does not change the key.
        std::sort(groups.begin(), groups.end());
        for (const std::string& g : groups) name += (name.empty() ? "" : "+") + g;
    }
    return "touch." + name + "." + (Portrait(engine()) ? "portrait" : "landscape");
}

void TouchLayout::RememberAuthored() {
    for (SceneObject* c : Controls(false)) {
        auto* rt = c->GetComponent<RectTransform>();
        // An existing entry is kept by emplace. BeginEdit can run Start early, and if Start runs
        // again the controls may already have been moved; the first, authored values must survive
        // that.
        authored_.emplace(RelativePath(*c), Rect{rt->anchoredPosition, rt->size});
    }
}

void TouchLayout::RestoreAuthored() {
    for (SceneObject* c : Controls(false)) {
        auto it = authored_.find(RelativePath(*c));
        // A control that was not there when the layout was recorded keeps its present rectangle.
        if (it == authored_.end()) continue;
        auto* rt = c->GetComponent<RectTransform>();
        rt->anchoredPosition = it->second.position;
        rt->size = it->second.size;
    }
}

void TouchLayout::ApplySaved() {
    const std::string text = Settings(engine()).GetString(LayoutKey());
    if (text.empty()) return;
    // With exceptions turned off, broken text yields a discarded value, which the object check
    // below catches.
    const nlohmann::json saved = nlohmann::json::parse(text, nullptr, false);
    if (!saved.is_object()) {
        engine().log().Write("touch layout " + LayoutKey() + " is unreadable, the authored one is used");
        return;
    }
    for (SceneObject* c : Controls(false)) {
        auto it = saved.find(RelativePath(*c));
        // Each entry is judged alone: one that is missing or is not four numbers leaves its
        // control as it is, and the others still apply.
        if (it == saved.end() || !it->is_array() || it->size() != 4) continue;
        bool numbers = true;
        for (const auto& v : *it) numbers = numbers && v.is_number();
        if (!numbers) continue;
        auto* rt = c->GetComponent<RectTransform>();
        rt->anchoredPosition = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        // The same lower limit as in ResizeControl, so a stored width of 20 comes back as 48.
        rt->size = glm::max(glm::vec2((*it)[2].get<float>(), (*it)[3].get<float>()), glm::vec2(kMinimumSize));
    }
}

// Writes the active controls only and replaces the whole entry under the key. A failure to write
// the store is logged and not reported to the caller.
void TouchLayout::Save() {
    nlohmann::json saved = nlohmann::json::object();
    for (SceneObject* c : Controls(true)) {
        auto* rt = c->GetComponent<RectTransform>();
        saved[RelativePath(*c)] = {rt->anchoredPosition.x, rt->anchoredPosition.y, rt->size.x, rt->size.y};
    }
    SettingsStore& store = Settings(engine());
    store.SetString(LayoutKey(), saved.dump());
    if (Status s = store.Save(); !s) engine().log().Write("settings not saved: " + s.error());
}

void TouchLayout::Start() {
    // Must come before ApplySaved, or the saved rectangles would be recorded as the authored ones.
    RememberAuthored();
    portrait_ = Portrait(engine());
    started_ = true;
    ApplySaved();
}

void TouchLayout::LateUpdate() {
    if (started_ && Portrait(engine()) != portrait_) {
        portrait_ = !portrait_;
        // The authored layout goes back first, because a control without an entry for the new
        // orientation would otherwise keep its place from the old one.
        RestoreAuthored();
        ApplySaved();
    }
    if (editing()) PlaceHandles();
}

void TouchLayout::OnDestroy() {
    // The overlay is a root object of its own, so it does not go away with this one.
    if (SceneObject* o = overlay_.get()) engine().Destroy(*o);
}

void TouchLayout::MoveControl(SceneObject& control, glm::vec2 screenPoint) {
    const glm::vec2 screen = engine().System<UiSystem>().screenSize();
    // Keeps the pivot on the screen, so the control stays within reach: a point at x -30 becomes x
    // 0. The rest of its rectangle may still hang over the edge.
    if (auto* rt = control.GetComponent<RectTransform>()) rt->SetScreenPosition(glm::clamp(screenPoint, glm::vec2(0), screen));
}

void TouchLayout::ResizeControl(SceneObject& control, glm::vec2 size) {
    if (auto* rt = control.GetComponent<RectTransform>()) rt->size = glm::max(size, glm::vec2(kMinimumSize));
}

// A call while editing is ignored, and its callback with it. The state of both panels is noted
// before it is changed, for EndEdit to put back.
void TouchLayout::BeginEdit(std::function<void()> onDone) {
    if (editing()) return;
    onDone_ = std::move(onDone);
    // The authored rectangles must be recorded before the first drag can change them.
    if (!started_) Start();
    if (GameManager* gm = GameManager::instance.get()) {
        SceneObject* play = gm->pnGamePlay.get();
        SceneObject* pause = gm->pnPause.get();
        gamePlayWasActive_ = play && play->activeSelf();
        pauseWasActive_ = pause && pause->activeSelf();
        if (play) play->SetActive(true);
        if (pause) pause->SetActive(false);
    }
    BuildOverlay();
    PlaceHandles();
}

void TouchLayout::BuildOverlay() {
    SceneObject& root = object().scene()->CreateObject("TouchLayoutEditor");
    root.AddComponent<Canvas>()->sortingOrder = kOverlayOrder;
    root.AddComponent<RectTransform>();
    // The handles and buttons scale like the controls they cover.
    SceneObject* canvas = &object();
    while (canvas->parent()) canvas = canvas->parent();
    if (const auto* scaler = canvas->GetComponent<CanvasScaler>()) {
        auto* copy = root.AddComponent<CanvasScaler>();
        copy->referenceResolution = scaler->referenceResolution;
        copy->screenMatchMode = scaler->screenMatchMode;
        copy->matchWidthOrHeight = scaler->matchWidthOrHeight;
        copy->portraitMatchWidthOrHeight = scaler->portraitMatchWidthOrHeight;
    }
    // From here on editing() is true.
    overlay_ = root.ref();
    SceneObject& handles = Fill(root, "Handles", glm::vec4(0));
    for (SceneObject* c : Controls(true)) {
        std::string name = RelativePath(*c);
        std::replace(name.begin(), name.end(), '/', '.');
        // Anchor and pivot are the corner at zero, which lets PlaceHandles position the handle by
        // its rectangle's minimum. The 10 by 10 size only lasts until then.
        SceneObject& h = Panel(handles, name, {{0, 0}, {0, 0}, {0, 0}, {10, 10}}, kHandleColor);
        auto* handle = h.AddComponent<LayoutHandle>();
        handle->layout = ref();
        handle->control = c->ref();
        // A child pinned to the handle's far corner, so it follows when the handle is moved or
        // resized.
        SceneObject& corner = Panel(h, "Resize", {{1, 1}, {1, 1}, {0, 0}, {kCornerSize, kCornerSize}}, kCornerColor);
        auto* resize = corner.AddComponent<LayoutHandle>();
        resize->layout = ref();
        resize->control = c->ref();
        resize->resize = true;
    }
    Label(root, "Hint", "Drag a control to move it, drag its corner to resize it",
          {{0.5f, 1}, {0.5f, 1}, {0, -110}, {900, 40}}, 26, TextAnchor::MiddleCenter, {1, 1, 1, 1});
    LabelledButton(root, "Done", "Done", {{0.5f, 1}, {0.5f, 1}, {-130, -160}, {220, 60}}, [this] { EndEdit(); });
    LabelledButton(root, "Reset", "Reset", {{0.5f, 1}, {0.5f, 1}, {130, -160}, {220, 60}}, [this] { ResetLayout(); });
}

void TouchLayout::PlaceHandles() {
    SceneObject* root = overlay_.get();
    SceneObject* handles = root ? root->Find("Handles") : nullptr;
    if (!handles) return;
    for (SceneObject* h : handles->children()) {
        auto* handle = h->GetComponent<LayoutHandle>();
        SceneObject* c = handle ? handle->control.get() : nullptr;
        if (!c) continue;
        const UiRect r = ScreenRectOf(*c);
        auto* rt = h->GetComponent<RectTransform>();
        // The rectangle is in screen pixels: at a scale of 1.5 a control 150 pixels wide needs a
        // handle of 100 units.
        rt->size = r.size / UiScaleOf(*h);
        rt->SetScreenPosition(r.min);
    }
}

void TouchLayout::EndEdit() {
    if (!editing()) return;
    Save();
    if (SceneObject* o = overlay_.get()) engine().Destroy(*o);
    // Cleared at once so that editing() is false by the time the callback runs.
    overlay_.reset();
    if (GameManager* gm = GameManager::instance.get()) {
        if (SceneObject* play = gm->pnGamePlay.get()) play->SetActive(gamePlayWasActive_);
        if (SceneObject* pause = gm->pnPause.get()) pause->SetActive(pauseWasActive_);
    }
    // The callback is moved out of the member before it runs, so it may call BeginEdit again,
    // which stores a new one. It comes last, when the panels are already back in their former
    // state.
    if (auto done = std::move(onDone_)) done();
}

// Forgets only the layout under the present key; the other orientation keeps its own. Edit mode
// stays on, the handles follow at the next LateUpdate, and Done then saves the controls as they
// stand.
void TouchLayout::ResetLayout() {
    RestoreAuthored();
    SettingsStore& store = Settings(engine());
    store.DeleteKey(LayoutKey());
    if (Status s = store.Save(); !s) engine().log().Write("settings not saved: " + s.error());
}

}  // namespace gw
