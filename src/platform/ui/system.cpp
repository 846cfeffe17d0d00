#include "platform/ui/system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"

namespace gw {

void UiSystem::SetScreenSize(glm::vec2 size) { screen_ = glm::vec2(std::max(size.x, 1.0f), std::max(size.y, 1.0f)); }

namespace {

// `o` and everything below it, inside `parent` (an object without a rectangle passes its parent's on).
void LayOutSubtree(SceneObject& o, const UiRect& parent, float scale, uint64_t pass) {
    UiRect rect = parent;
    if (RectTransform* rt = o.GetComponent<RectTransform>()) rect = rt->LayOutIn(parent, scale, pass);
    for (Node* child : o.node().children())
        if (SceneObject* c = child->object()) LayOutSubtree(*c, rect, scale, pass);
}

}  // namespace

void UiSystem::FrameEnd() {
    ++pass_;
    const UiRect screen{glm::vec2(0), screen_};
    for (Canvas* canvas : engine_.FindObjectsOfType<Canvas>(true)) {
        SceneObject& root = canvas->object();
        if (!IsRootCanvas(root)) continue;  // laid out with the canvas it sits in
        const float scale = UiScaleOf(root);
        // A root canvas covers the screen; its own rectangle follows nothing.
        for (Node* child : root.node().children())
            if (SceneObject* c = child->object()) LayOutSubtree(*c, screen, scale, pass_);
    }
    // Rectangles under no canvas.
    for (RectTransform* rt : engine_.FindObjectsOfType<RectTransform>(true))
        if (rt->layoutPass() != pass_ && !UnderCanvas(rt->object())) rt->ScreenRect();
}

}  // namespace gw
