/*
 * Pairs pieces with markers by index, moves each piece under its new parent and starts three
 * tweens for it with a shared delay. One timed call, booked after the loop, reports completion for
 * the whole group. The `delay` field is both the starting offset and the running counter, so
 * Animate changes it.
 */
#include "presentation/move_to_pos.h"

#include "platform/core/engine.h"
#include "platform/animation/node_tweens.h"
#include "platform/core/type_builder.h"

namespace gw {

void MoveToPos::Register(TypeBuilder<MoveToPos>& t) {
    t.Field("pos", &MoveToPos::pos);
    t.Field("pickable", &MoveToPos::pickable);
    t.Field("onAnimationComplete", &MoveToPos::onAnimationComplete);
    t.Field("time", &MoveToPos::time);
    t.Field("delay", &MoveToPos::delay);
    t.Field("delay_increment", &MoveToPos::delay_increment);
    t.Field("parent_to_destory", &MoveToPos::parent_to_destory);
    t.Field("otherparent", &MoveToPos::otherparent);
    t.Op("Animate", &MoveToPos::Animate);
    t.Op("AnimationCompleted", &MoveToPos::AnimationCompleted);
}
GW_REGISTER_COMPONENT(MoveToPos)

void MoveToPos::Animate() {
    for (size_t i = 0; i < pickable.size(); ++i) {
        Node* piece = pickable[i].get();
        Node* marker = i < pos.size() ? pos[i].get() : nullptr;
        // The stagger advances for every entry, so a missing one leaves its slot in the timing.
        if (piece && marker && piece->object()) {
            SceneObject& o = *piece->object();
            Node* parent = parent_to_destory ? otherparent.get() : marker->parent();
            // Re-parenting comes before the tweens because their targets are local values, read
            // relative to the new parent.
            o.SetParent(parent ? parent->object() : nullptr, true);
            tweens::LocalMove(o, marker->localPosition(), time).SetDelay(delay);
            tweens::LocalRotate(o, marker->localRotation(), time).SetDelay(delay);
            tweens::Scale(o, marker->localScale(), time).SetDelay(delay);
        }
        delay += delay_increment;
    }
    // The loop leaves `delay` one increment past the last slot. With the defaults and three
    // entries, a second call starts its moves at 0.3, 0.4 and 0.5 s and completes at 1.6 s. An
    // empty list still completes.
    Invoke("AnimationCompleted", time + delay);
}

void MoveToPos::AnimationCompleted() {
    // Listeners run first, while the old container has not yet been destroyed.
    onAnimationComplete.Invoke();
    if (SceneObject* p = parent_to_destory.get()) engine().Destroy(*p);
}

}  // namespace gw
