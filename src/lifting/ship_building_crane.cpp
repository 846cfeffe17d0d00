/*
 * Moves two bodies and scales a rope from three analog axes, each by the same recipe: offset by
 * direction, input, speed and fixed step, then clamp into a box. The camera supplies the direction
 * for both bodies, so without it they stand still while rope and follower go on working. The
 * follower comes last, so it sees the results of all three motions.
 */
#include "lifting/ship_building_crane.h"

#include "machines/joint_drive.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/type_builder.h"

namespace gw {

namespace {

// Rotation and scale of the node's whole chain, no translation.
glm::vec3 TransformVector(const Node& n, glm::vec3 v) { return glm::vec3(n.localToWorldMatrix() * glm::vec4(v, 0)); }

}  // namespace

// Works on each axis alone: (5, 3, -1) in the box (0, 2, 0) to (4, 2, 0) becomes (4, 2, 0), which
// is how a flat axis pins a node. The minimum is tested first, so with min above max a value below
// min gives min.
glm::vec3 ShipBuildingCrane::ClampPerAxis(glm::vec3 v, glm::vec3 min, glm::vec3 max) {
    for (int i = 0; i < 3; ++i) {
        if (v[i] < min[i]) v[i] = min[i];
        else if (v[i] > max[i]) v[i] = max[i];
    }
    return v;
}

void ShipBuildingCrane::FixedUpdate() {
    Engine& e = engine();
    const float fdt = e.time().fixedDeltaTime;
    body1_input = JointDrive::AnalogAxis(e, body1_axis);
    body2_input = JointDrive::AnalogAxis(e, body2_axis);
    rope_input = JointDrive::AnalogAxis(e, rope_axis);

    Node* camera = cam.get();
    if (Node* b = body1.get(); b && camera) {
        // The result is not normalised, so the node's scale enters the speed: with speed 2, input
        // 0.5 and a 0.02 s step, a unit direction moves the body by 0.02, and a chain scaled by 2
        // by 0.04.
        direction = TransformVector(*b, camera->forward());
        b->SetLocalPosition(ClampPerAxis(b->localPosition() + direction * body1_input * speed * fdt, body1_min, body1_max));
    }
    if (Node* b = body2.get(); b && camera) {
        // Overwrites the gantry's value, so after a step with both bodies set `direction` holds
        // the crab's. The gantry's move above does not disturb it, because a change of position
        // leaves a vector transform as it was.
        direction = TransformVector(*b, camera->right());
        b->SetLocalPosition(ClampPerAxis(b->localPosition() + direction * body2_input * speed * fdt, body2_min, body2_max));
    }
    // `rope_direction` picks the scale axes that change and their sign; a zero component leaves
    // that axis to the clamp alone.
    if (Node* r = rope.get())
        r->SetLocalScale(ClampPerAxis(r->localScale() + rope_direction * rope_input * speed * fdt, rope_min, rope_max));
    // Done after the motions, so a follow point that hangs on a moved node is read where it stands
    // now, without a step of lag.
    if (Node* f = follower.get())
        if (Node* p = followpoint.get()) f->SetPosition(p->position());
}

void ShipBuildingCrane::Register(TypeBuilder<ShipBuildingCrane>& t) {
    using S = ShipBuildingCrane;
    t.Field("body1", &S::body1);
    t.Field("body2", &S::body2);
    t.Field("rope", &S::rope);
    t.Field("cam", &S::cam);
    t.Field("followpoint", &S::followpoint);
    t.Field("follower", &S::follower);
    t.Field("body1_min", &S::body1_min);
    t.Field("body1_max", &S::body1_max);
    t.Field("body2_min", &S::body2_min);
    t.Field("body2_max", &S::body2_max);
    t.Field("rope_min", &S::rope_min);
    t.Field("rope_max", &S::rope_max);
    t.Field("direction", &S::direction);
    t.Field("rope_direction", &S::rope_direction);
    t.Field("speed", &S::speed);
    t.Field("body1_input", &S::body1_input);
    t.Field("body2_input", &S::body2_input);
    t.Field("rope_input", &S::rope_input);
    t.Field("body1_axis", &S::body1_axis);
    t.Field("body2_axis", &S::body2_axis);
    t.Field("rope_axis", &S::rope_axis);
}
GW_REGISTER_COMPONENT(ShipBuildingCrane)

}  // namespace gw
