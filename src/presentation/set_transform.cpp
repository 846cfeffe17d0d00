/*
 * Copies parts of a passed object's transform to its own node immediately, with one method each
 * for world and local position and rotation.
 */
#include "presentation/set_transform.h"

#include "platform/core/type_builder.h"

namespace gw {

void SetTransform::Register(TypeBuilder<SetTransform>& t) {
    t.Field("ignore_y", &SetTransform::ignore_y);
    t.Op("SetPos", &SetTransform::SetPos);
    t.Op("SetLocalPos", &SetTransform::SetLocalPos);
    t.Op("SetRot", &SetTransform::SetRot);
    t.Op("SetLocalRot", &SetTransform::SetLocalRot);
}
GW_REGISTER_COMPONENT(SetTransform)

void SetTransform::SetPos(SceneObject* pos) {
    if (!pos) return;
    glm::vec3 p = pos->node().position();
    // With an own height of 2, a marker at (5, 0, 7) gives (5, 2, 7).
    if (ignore_y) p.y = node().position().y;
    node().SetPosition(p);
}

void SetTransform::SetLocalPos(SceneObject* pos) {
    if (!pos) return;
    // Local values are copied without conversion, so the two objects coincide in the world only if
    // their parents' transforms match.
    glm::vec3 p = pos->node().localPosition();
    if (ignore_y) p.y = node().localPosition().y;
    node().SetLocalPosition(p);
}

void SetTransform::SetRot(SceneObject* pos) {
    if (pos) node().SetRotation(pos->node().rotation());
}

void SetTransform::SetLocalRot(SceneObject* pos) {
    if (pos) node().SetLocalEulerAngles(pos->node().localEulerAngles());
}

}  // namespace gw
