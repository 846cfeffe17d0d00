/*
 * Copies one referenced node's world position to another, neither of which has to be its own
 * object; if either is missing, nothing moves.
 */
#include "presentation/position_mapper.h"

#include "platform/core/type_builder.h"

namespace gw {

void PositionMapper::Register(TypeBuilder<PositionMapper>& t) {
    t.Field("target", &PositionMapper::target);
    t.Field("follower", &PositionMapper::follower);
}
GW_REGISTER_COMPONENT(PositionMapper)

void PositionMapper::FixedUpdate() {
    Node* from = target.get();
    Node* to = follower.get();
    if (from && to) to->SetPosition(from->position());
}

}  // namespace gw
