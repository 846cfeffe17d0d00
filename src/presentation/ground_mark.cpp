/*
 * Copies the target's world x and z to its own node in the late update, with y taken from
 * `height`, whatever the target's altitude.
 */
#include "presentation/ground_mark.h"

#include "platform/core/type_builder.h"

namespace gw {

void GroundMark::Register(TypeBuilder<GroundMark>& t) {
    t.Field("target", &GroundMark::target);
    t.Field("height", &GroundMark::height);
}
GW_REGISTER_COMPONENT(GroundMark)

void GroundMark::LateUpdate() {
    const Node* over = target.get();
    if (!over) return;
    const glm::vec3 p = over->position();
    node().SetPosition({p.x, height, p.z});
}

}  // namespace gw
