/*
 * Works out screen rectangles from anchors, pivots and sizes, and keeps each element's anchored
 * position and scene node in agreement. A query through ScreenRect climbs to the root canvas or
 * the top of the tree and lays out each rectangle on the way back down, syncing its node; LayOutIn
 * does one step of this for a caller that already has the parent's rectangle. Asking for a
 * rectangle can therefore change the node or the anchored position.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/system.h"

namespace gw {

namespace {

UiRect Screen(const SceneObject& o) {
    Engine* e = o.engine();
    // An object outside an engine has no UiSystem to ask, so the default size stands in.
    glm::vec2 size = e ? e->System<UiSystem>().screenSize() : UiSystem::kDefaultScreenSize;
    return UiRect{glm::vec2(0), size};
}

UiRect ParentRect(SceneObject& o) {
    SceneObject* p = o.parent();
    return p ? ScreenRectOf(*p) : Screen(o);
}

}  // namespace

bool UiRect::Contains(glm::vec2 p) const {
    glm::vec2 hi = max();
    return p.x >= min.x && p.y >= min.y && p.x <= hi.x && p.y <= hi.y;
}

void RectTransform::Register(TypeBuilder<RectTransform>& t) {
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.Field("size", &RectTransform::size);
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
}
GW_REGISTER_COMPONENT(RectTransform)

void RectTransform::Awake() { engine().System<UiSystem>(); }

glm::vec2 RectTransform::AnchorReference(const UiRect& parent) const {
    glm::vec2 lo = parent.min + anchorMin * parent.size;
    glm::vec2 hi = parent.min + anchorMax * parent.size;
    // The pivot also picks the point between the anchors: with anchors at 0.2 and 0.6 of a parent
    // 1000 wide and pivot 0.5, it is 400 from the parent's left edge.
    return lo + (hi - lo) * pivot;
}

UiRect RectTransform::Layout(const UiRect& parent, float scale) const {
    glm::vec2 span = (anchorMax - anchorMin) * parent.size;
    // Example on one axis: parent 0 to 1000, anchors 0 and 1, pivot 0.5, size -20, scale 1. The
    // extent is 980, the pivot point 500, and the rectangle runs from 10 to 990.
    glm::vec2 extent = span + size * scale;
    glm::vec2 pivotPoint = AnchorReference(parent) + anchoredPosition * scale;
    return UiRect{pivotPoint - pivot * extent, extent};
}

// Two sources can move an element: its anchored position (data, tweens) and its node (code that
// sets a world position). Whichever changed since the last sync wins; the anchored position wins
// a tie, so a snap-back written after a drag in the same frame holds.
void RectTransform::SyncNode(const UiRect& parent, float scale) {
    Node& n = node();
    glm::vec2 reference = AnchorReference(parent);
    // The local position is compared, not the world one, so a moved parent does not count as a
    // move of this element. Before the first sync the anchored position decides.
    if (synced_ && anchoredPosition == syncedAnchored_ && n.localPosition() != syncedLocal_) {
        glm::vec3 world = n.position();
        anchoredPosition = (glm::vec2(world) - reference) / scale;
    } else {
        glm::vec2 target = reference + anchoredPosition * scale;
        glm::vec3 world = n.position();
        if (world.x != target.x || world.y != target.y) n.SetPosition(glm::vec3(target, world.z));
    }
    synced_ = true;
    syncedAnchored_ = anchoredPosition;
    // Read back after any SetPosition above, so the next sync does not take this one's own write
    // for an outside move.
    syncedLocal_ = n.localPosition();
}

UiRect RectTransform::ScreenRect() {
    if (IsRootCanvas(object())) return Screen(object());
    UiRect parent = ParentRect(object());
    const float scale = UiScaleOf(object());
    SyncNode(parent, scale);
    return Layout(parent, scale);
}

UiRect RectTransform::LayOutIn(const UiRect& parent, float scale, uint64_t pass) {
    layoutPass_ = pass;
    SyncNode(parent, scale);
    return Layout(parent, scale);
}

glm::vec2 RectTransform::ScreenPosition() {
    UiRect r = ScreenRect();
    return r.min + pivot * r.size;
}

void RectTransform::SetScreenPosition(glm::vec2 screenPoint) {
    if (IsRootCanvas(object())) return;
    UiRect parent = ParentRect(object());
    const float scale = UiScaleOf(object());
    // Takes in a pending node move first. Otherwise, setting the pivot back to its last synced
    // point would look like no change, and the node's move would win at the next sync.
    SyncNode(parent, scale);
    anchoredPosition = (screenPoint - AnchorReference(parent)) / scale;
}

UiRect ScreenRectOf(SceneObject& object) {
    // Comes before the canvas test, so a nested canvas with a RectTransform gets its own
    // rectangle; ScreenRect handles the root canvas itself.
    if (auto* rt = object.GetComponent<RectTransform>()) return rt->ScreenRect();
    if (IsRootCanvas(object)) return Screen(object);
    return ParentRect(object);
}

bool IsRootCanvas(const SceneObject& object) {
    if (!object.GetComponent<Canvas>()) return false;
    const SceneObject* p = object.parent();
    return !p || !UnderCanvas(*p);
}

bool UnderCanvas(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o->GetComponent<Canvas>()) return true;
    return false;
}

}  // namespace gw
