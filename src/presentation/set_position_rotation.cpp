/*
 * Starts tweens that carry one node to another's world pose. Set reads the marker once per call,
 * so later movement of the marker is not followed. Position goes through a single tween or two
 * separate axis tweens, and rotation runs independently beside it.
 */
#include "presentation/set_position_rotation.h"

#include "platform/core/engine.h"
#include "platform/animation/node_tweens.h"
#include "platform/animation/tween.h"
#include "platform/core/type_builder.h"

namespace gw {

namespace {

// A tween of one world axis of a node, keyed on the node like the other node tweens so that
// killing the node's tweens stops it too.
Tween& MoveWorldAxis(SceneObject& o, int axis, float to, float duration) {
    Node* n = &o.node();
    // The lambdas hold a bare node pointer that is valid only while the object lives; the weak
    // pointer passed along can tell when it no longer does.
    return o.engine()->System<TweenManager>().To<float>(
        n, std::weak_ptr<void>(o.shared_from_this()), [n, axis] { return n->position()[axis]; },
        [n, axis](float v) {
            // The position is read afresh at each update and only one axis replaced, so the x and
            // z tweens do not overwrite each other or a height changed elsewhere.
            glm::vec3 p = n->position();
            p[axis] = v;
            n->SetPosition(p);
        },
        to, duration);
}

}  // namespace

void SetPositionRotation::Register(TypeBuilder<SetPositionRotation>& t) {
    t.Field("setPos", &SetPositionRotation::setPos);
    t.Field("setRot", &SetPositionRotation::setRot);
    t.Field("y_change", &SetPositionRotation::y_change);
    t.Field("time", &SetPositionRotation::time);
    t.Field("target", &SetPositionRotation::target);
    t.Field("pos", &SetPositionRotation::pos);
    t.Op("Set", &SetPositionRotation::Set);
}
GW_REGISTER_COMPONENT(SetPositionRotation)

void SetPositionRotation::Set() {
    Node* moved = target.get();
    Node* marker = pos.get();
    if (!moved || !marker || !moved->object()) return;
    SceneObject& o = *moved->object();
    if (setPos) {
        const glm::vec3 to = marker->position();
        // From (0, 3, 0) to a marker at (4, 0, 6) the object ends at (4, 3, 6) if nothing else
        // moves it.
        if (y_change) {
            MoveWorldAxis(o, 0, to.x, time);
            MoveWorldAxis(o, 2, to.z, time);
        } else {
            tweens::Move(o, to, time);
        }
    }
    if (setRot) tweens::Rotate(o, marker->rotation(), time);
}

}  // namespace gw
