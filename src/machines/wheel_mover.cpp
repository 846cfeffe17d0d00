/*
 * Turns the node once per Update for each flag set, in the order X, Y, Z; since each turn uses the
 * node's own axes, that order affects the result when several flags are set.
 */
#include "machines/wheel_mover.h"

#include "platform/core/node.h"
#include "platform/core/type_builder.h"

namespace gw {

void WheelMover::Register(TypeBuilder<WheelMover>& t) {
    t.Field("turnSpeed", &WheelMover::turnSpeed);
    t.Field("X", &WheelMover::X);
    t.Field("Y", &WheelMover::Y);
    t.Field("Z", &WheelMover::Z);
    t.Field("direction", &WheelMover::direction);
}
GW_REGISTER_COMPONENT(WheelMover)

void WheelMover::Update() {
    float degrees = direction * turnSpeed;
    if (X) node().Rotate(glm::vec3(1, 0, 0), degrees, Node::Space::Self);
    if (Y) node().Rotate(glm::vec3(0, 1, 0), degrees, Node::Space::Self);
    if (Z) node().Rotate(glm::vec3(0, 0, 1), degrees, Node::Space::Self);
}

}  // namespace gw
