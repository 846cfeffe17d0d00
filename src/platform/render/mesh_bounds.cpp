/*
 * Grows a box over the transformed corners of every visible mesh in a subtree. If there are none,
 * the box keeps its inverted limits and reports itself empty.
 */
#include "platform/render/mesh_bounds.h"

#include <glm/glm.hpp>

#include "platform/core/scene_object.h"
#include "platform/render/mesh_renderer.h"

namespace gw {

MeshBox MeshBounds(SceneObject& root, const Node* frame) {
    const glm::mat4 toFrame = frame ? glm::inverse(frame->localToWorldMatrix()) : glm::mat4(1);
    MeshBox box;
    root.ForEachInSubtree([&](SceneObject& o) {
        for (MeshRenderer* r : o.GetComponents<MeshRenderer>()) {
            if (!r->visible()) continue;
            const glm::mat4 m = toFrame * o.node().localToWorldMatrix();
            for (int i = 0; i < 8; ++i) {
                // The three bits of i choose the side on x, y and z: 5 gives (0.5, -0.5, 0.5).
                const glm::vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
                const glm::vec3 p(m * glm::vec4(corner, 1));
                box.min = glm::min(box.min, p);
                box.max = glm::max(box.max, p);
            }
        }
    });
    return box;
}

}  // namespace gw
