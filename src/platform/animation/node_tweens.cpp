/*
 * Builds tweens on a scene object's node by pairing a getter and a setter for one property.
 * NodeTween adds the node's address as the kill key and a weak token for the object, then hands
 * everything to TweenManager, which owns the result. Start values are read when a tween begins,
 * after its delay.
 */
#include "platform/animation/node_tweens.h"

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/animation/tween.h"

namespace gw::tweens {

namespace {

std::weak_ptr<void> Alive(SceneObject& o) { return std::weak_ptr<void>(o.shared_from_this()); }
// The object must already have an engine, since the pointer is used directly.
TweenManager& Manager(SceneObject& o) { return o.engine()->System<TweenManager>(); }

// The closures hold a plain Node pointer; the weak token, checked before each read or write, is
// what keeps them from using it after the object is gone.
template <class T, class Get, class Set>
Tween& NodeTween(SceneObject& o, T to, float duration, Get get, Set set) {
    Node* n = &o.node();
    return Manager(o).To<T>(
        n, Alive(o), [n, get] { return get(*n); }, [n, set](T v) { set(*n, v); }, to, duration);
}

}  // namespace

Tween& Move(SceneObject& o, glm::vec3 to, float duration) {
    return NodeTween<glm::vec3>(o, to, duration, [](Node& n) { return n.position(); },
                                [](Node& n, glm::vec3 v) { n.SetPosition(v); });
}

Tween& LocalMove(SceneObject& o, glm::vec3 to, float duration) {
    return NodeTween<glm::vec3>(o, to, duration, [](Node& n) { return n.localPosition(); },
                                [](Node& n, glm::vec3 v) { n.SetLocalPosition(v); });
}

// The whole vector is read again on each write and one component replaced, so tweens on different
// axes of one node can run together without undoing each other.
static Tween& LocalAxis(SceneObject& o, int axis, float to, float duration) {
    return NodeTween<float>(
        o, to, duration, [axis](Node& n) { return n.localPosition()[axis]; },
        [axis](Node& n, float v) {
            glm::vec3 p = n.localPosition();
            p[axis] = v;
            n.SetLocalPosition(p);
        });
}

Tween& LocalMoveX(SceneObject& o, float to, float duration) { return LocalAxis(o, 0, to, duration); }
Tween& LocalMoveY(SceneObject& o, float to, float duration) { return LocalAxis(o, 1, to, duration); }
Tween& LocalMoveZ(SceneObject& o, float to, float duration) { return LocalAxis(o, 2, to, duration); }

Tween& Rotate(SceneObject& o, glm::quat to, float duration) {
    return NodeTween<glm::quat>(o, to, duration, [](Node& n) { return n.rotation(); },
                                [](Node& n, glm::quat v) { n.SetRotation(v); });
}

Tween& LocalRotate(SceneObject& o, glm::quat to, float duration) {
    return NodeTween<glm::quat>(o, to, duration, [](Node& n) { return n.localRotation(); },
                                [](Node& n, glm::quat v) { n.SetLocalRotation(v); });
}

// The angles become a quaternion before the tween exists, so full turns are lost: from zero, 270
// degrees about one axis runs as 90 degrees the other way.
Tween& LocalRotate(SceneObject& o, glm::vec3 toEulerDegrees, float duration) {
    return LocalRotate(o, EulerToQuat(toEulerDegrees), duration);
}

Tween& Scale(SceneObject& o, glm::vec3 to, float duration) {
    return NodeTween<glm::vec3>(o, to, duration, [](Node& n) { return n.localScale(); },
                                [](Node& n, glm::vec3 v) { n.SetLocalScale(v); });
}

Tween& ScaleY(SceneObject& o, float to, float duration) {
    return NodeTween<float>(
        o, to, duration, [](Node& n) { return n.localScale().y; },
        [](Node& n, float v) {
            glm::vec3 s = n.localScale();
            s.y = v;
            n.SetLocalScale(s);
        });
}

// Matches only tweens keyed by the node. A TweenAnimation uses its own component address as the
// key, so its tween keeps running.
int KillNode(SceneObject& o) { return Manager(o).KillTarget(&o.node()); }

}  // namespace gw::tweens
