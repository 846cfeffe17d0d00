/*
 * Keeps a line's points in a list that is resized, written and read by index, tolerating indexes
 * outside it, and converts single points to world space for drawing.
 */
#include "platform/render/line_renderer.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"

namespace gw {

void LineRenderer::Register(TypeBuilder<LineRenderer>& t) {
    t.Field("points", &LineRenderer::points);
    t.Field("width", &LineRenderer::width);
    t.Field("color", &LineRenderer::color);
    t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
}
GW_REGISTER_COMPONENT(LineRenderer)

void LineRenderer::SetPositionCount(int count) { points.resize(count > 0 ? static_cast<size_t>(count) : 0); }

void LineRenderer::SetPosition(int index, glm::vec3 position) {
    if (index >= 0 && index < positionCount()) {
        points[static_cast<size_t>(index)] = position;
        return;
    }
    // The flag is never cleared, so a script writing a bad index every frame cannot flood the log.
    if (complained_) return;
    complained_ = true;
    engine().log().Write("LineRenderer on " + object().path() + ": point " + std::to_string(index) +
                         " is outside its " + std::to_string(positionCount()) + " points");
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? points[static_cast<size_t>(index)] : glm::vec3(0);
}

// An index outside the list still goes through the transform, so in the node's own space it gives
// the node's position, not the world origin.
glm::vec3 LineRenderer::WorldPosition(int index) const {
    const glm::vec3 p = GetPosition(index);
    return useWorldSpace ? p : node().TransformPoint(p);
}

}  // namespace gw
