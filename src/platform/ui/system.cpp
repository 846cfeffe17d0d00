#include "platform/ui/system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"

namespace gw {

void UiSystem::SetScreenSize(glm::vec2 size) { screen_ = glm::vec2(std::max(size.x, 1.0f), std::max(size.y, 1.0f)); }

void UiSystem::FrameEnd() {
    for (RectTransform* rt : engine_.FindObjectsOfType<RectTransform>(true)) rt->ScreenRect();
}

}  // namespace gw
