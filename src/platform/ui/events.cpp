/*
 * Finds the element under a screen point and delivers pointer events to components. HitTest goes
 * through the root canvases from front to back and through each tree depth first, stopping at the
 * first hit. The Send functions differ in the handler interface they look for and share Bubble,
 * which climbs from the target to the nearest object with a live handler and returns that object,
 * so a caller can remember who took a press or a drag.
 */
#include "platform/ui/events.h"

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace gw::ui {

namespace {

template <class Handler, class Call>
SceneObject* Bubble(SceneObject& target, PointerEvent& e, Call call) {
    // The climb ends at the first object with a live handler, so its ancestors do not get the
    // event. An object whose matching handlers are all disabled is passed over like one without
    // handlers.
    for (SceneObject* o = &target; o; o = o->parent()) {
        // Copied: a handler may change the component list.
        std::vector<std::shared_ptr<Component>> handlers;
        for (const std::shared_ptr<Component>& c : o->components())
            if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) handlers.push_back(c);
        if (handlers.empty()) continue;
        // An earlier handler may have disabled a later one, so the state is tested again just
        // before the call. The copied pointers keep a component alive even if a handler removes
        // it.
        for (const std::shared_ptr<Component>& c : handlers)
            if (c->isActiveAndEnabled()) call(*dynamic_cast<Handler*>(c.get()), e);
        return o;
    }
    return nullptr;
}

bool IsRaycastTarget(const SceneObject& o) {
    for (Graphic* g : o.GetComponents<Graphic>())
        if (g->enabled() && g->raycastTarget) return true;
    return false;
}

// Front to back: later children first, each child's subtree before the child's parent.
SceneObject* HitInSubtree(SceneObject& o, glm::vec2 p, bool layerRoot) {
    if (!o.activeSelf()) return nullptr;
    if (!layerRoot)
        if (Canvas* c = o.GetComponent<Canvas>(); c && !c->enabled()) return nullptr;
    // One enabled group that does not block raycasts drops the whole subtree; a group further down
    // cannot bring its part back.
    for (CanvasGroup* g : o.GetComponents<CanvasGroup>())
        if (g->enabled() && !g->blocksRaycasts) return nullptr;
    auto children = o.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (SceneObject* hit = HitInSubtree(**it, p, false)) return hit;
    // The parent's rectangle does not limit the children, so a child sticking out of it can still
    // be hit. The flag is tested first because ScreenRectOf lays out the ancestors and may sync
    // their nodes.
    if (IsRaycastTarget(o) && ScreenRectOf(o).Contains(p)) return &o;
    return nullptr;
}

}  // namespace

SceneObject* SendPointerDown(SceneObject& target, PointerEvent& e) {
    return Bubble<PointerDownHandler>(target, e, [](PointerDownHandler& h, PointerEvent& ev) { h.OnPointerDown(ev); });
}
SceneObject* SendPointerUp(SceneObject& target, PointerEvent& e) {
    return Bubble<PointerUpHandler>(target, e, [](PointerUpHandler& h, PointerEvent& ev) { h.OnPointerUp(ev); });
}
SceneObject* SendPointerClick(SceneObject& target, PointerEvent& e) {
    return Bubble<PointerClickHandler>(target, e,
                                       [](PointerClickHandler& h, PointerEvent& ev) { h.OnPointerClick(ev); });
}
SceneObject* SendBeginDrag(SceneObject& target, PointerEvent& e) {
    return Bubble<BeginDragHandler>(target, e, [](BeginDragHandler& h, PointerEvent& ev) { h.OnBeginDrag(ev); });
}
SceneObject* SendDrag(SceneObject& target, PointerEvent& e) {
    return Bubble<DragHandler>(target, e, [](DragHandler& h, PointerEvent& ev) { h.OnDrag(ev); });
}
SceneObject* SendEndDrag(SceneObject& target, PointerEvent& e) {
    return Bubble<EndDragHandler>(target, e, [](EndDragHandler& h, PointerEvent& ev) { h.OnEndDrag(ev); });
}
SceneObject* SendDrop(SceneObject& target, PointerEvent& e) {
    return Bubble<DropHandler>(target, e, [](DropHandler& h, PointerEvent& ev) { h.OnDrop(ev); });
}

glm::vec2 ScreenCenter(SceneObject& element) { return ScreenRectOf(element).center(); }

SceneObject* HitTest(Engine& engine, glm::vec2 screenPoint) {
    auto canvases = RootCanvasesBackToFront(engine);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (SceneObject* hit = HitInSubtree((*it)->object(), screenPoint, true)) return hit;
    return nullptr;
}

}  // namespace gw::ui
