#include "platform/animation/aim_at.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/node.h"
#include "platform/core/type_builder.h"

namespace gw {

namespace {

// The shortest turn that takes unit vector a onto unit vector b.
glm::quat Between(glm::vec3 a, glm::vec3 b) {
    const float d = glm::dot(a, b);
    if (d < -0.9999f) {  // opposite: half a turn about any axis across them
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
        if (glm::length(axis) < 1e-3f) axis = glm::cross(glm::vec3(0, 0, 1), a);
        return glm::angleAxis(3.14159265f, glm::normalize(axis));
    }
    const glm::vec3 c = glm::cross(a, b);
    return glm::normalize(glm::quat(1 + d, c.x, c.y, c.z));
}

}  // namespace

void AimAt::Register(TypeBuilder<AimAt>& t) { t.Field("target", &AimAt::target); }
GW_REGISTER_COMPONENT(AimAt)

void AimAt::LateUpdate() {
    const Node* to = target.get();
    if (!to) return;
    Node& self = node();
    const glm::vec3 want = to->position() - self.position();
    if (glm::length(want) < 1e-5f) return;
    const glm::quat rotation = self.rotation();
    const glm::vec3 now = rotation * glm::vec3(0, 1, 0);
    self.SetRotation(Between(glm::normalize(now), glm::normalize(want)) * rotation);
}

}  // namespace gw
