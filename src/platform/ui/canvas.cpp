/*
 * Lists the screen's canvas layers in drawing order and works out what canvas groups do to an
 * object. The layer list comes from walking down the scene trees, the group results from walking
 * up through the parents. Nothing is cached, so changes to flags, alpha or hierarchy show at the
 * next call.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"

namespace gw {

void Canvas::Register(TypeBuilder<Canvas>& t) { t.Field("sortingOrder", &Canvas::sortingOrder); }
GW_REGISTER_COMPONENT(Canvas)

void CanvasGroup::Register(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}
GW_REGISTER_COMPONENT(CanvasGroup)

namespace {

// Depth first; a canvas ends the descent, since what lies below it belongs to its layer.
void CollectRootCanvases(SceneObject& o, std::vector<Canvas*>& out) {
    // An inactive object hides its whole subtree, so testing each object's own flag on the way
    // down is enough.
    if (!o.activeSelf()) return;
    if (Canvas* c = o.GetComponent<Canvas>()) {
        if (c->enabled()) out.push_back(c);
        // Returns for a disabled canvas too, so canvases nested in it do not surface as layers of
        // their own.
        return;
    }
    for (SceneObject* child : o.children()) CollectRootCanvases(*child, out);
}

}  // namespace

std::vector<Canvas*> RootCanvasesBackToFront(Engine& engine) {
    std::vector<Canvas*> out;
    for (SceneObject* root : engine.survivorScene().roots()) CollectRootCanvases(*root, out);
    // The loaded scenes in load order: the survivor scene, listed last, is done above.
    const std::vector<Scene*> scenes = engine.loadedScenes();
    for (auto it = scenes.rbegin() + 1; it != scenes.rend(); ++it)
        for (SceneObject* root : (*it)->roots()) CollectRootCanvases(*root, out);
    // Stability matters: canvases with equal sortingOrder keep the order in which they were
    // collected.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

bool GroupsAllowInteraction(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

// Groups multiply: an alpha of 0.5 inside another of 0.5 gives 0.25. With no enabled group the
// result is 1.
float GroupAlpha(const SceneObject& object) {
    float alpha = 1;
    for (const SceneObject* o = &object; o; o = o->parent())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->enabled()) alpha *= g->alpha;
    return alpha;
}

}  // namespace gw
