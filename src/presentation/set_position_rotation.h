#pragma once
// Tweens an object onto a marker when a level event asks: its world position (or, with
// `y_change`, only its world x and z, keeping its height), its world rotation (the shortest way),
// or both, over `time` seconds.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;

class SetPositionRotation : public Component {
public:
    bool setPos = false;
    bool setRot = false;
    bool y_change = false;
    float time = 1;
    Ref<Node> target;
    Ref<Node> pos;

    static void Register(TypeBuilder<SetPositionRotation>& t);

    void Set();
};

}  // namespace gw
