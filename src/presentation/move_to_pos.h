#pragma once
// Sets a group of objects onto their target markers with staggered tweens of local position,
// local rotation (the shortest way) and local scale: object i goes to marker i, re-parented first
// (keeping its world pose) under the marker's parent, or under `otherparent` when the group's
// old container `parent_to_destory` is to be destroyed once all are in place.
//
// What callers may rely on:
// - Each move lasts `time`; object i starts `delay_increment` after object i - 1, and `delay`
//   keeps growing across calls, so a second Animate continues the stagger where the first ended.
// - `onAnimationComplete` fires (and `parent_to_destory` is destroyed) `time` + the grown `delay`
//   after the call: with the defaults and three objects, moves end at 1, 1.1 and 1.2 s and the
//   completion comes at 1.3 s.
// - Objects beyond the number of markers are left where they are.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;

class MoveToPos : public Component {
public:
    std::vector<Ref<Node>> pos;
    std::vector<Ref<Node>> pickable;
    Event onAnimationComplete;
    float time = 1;
    float delay = 0;
    float delay_increment = 0.1f;
    Ref<SceneObject> parent_to_destory;
    Ref<Node> otherparent;

    static void Register(TypeBuilder<MoveToPos>& t);

    void Animate();
    void AnimationCompleted();
};

}  // namespace gw
