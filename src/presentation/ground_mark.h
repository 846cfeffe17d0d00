#pragma once
// A mark on the ground straight below another object (a crane's hook), so that a player can tell
// over what it hangs from any camera. After every frame the mark's object takes the target's x and
// z at the fixed `height` above the ground plane; without a target it stays where it is.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;

class GroundMark : public Component {
public:
    Ref<Node> target;
    float height = 0.03f;

    static void Register(TypeBuilder<GroundMark>& t);

    void LateUpdate() override;
};

}  // namespace gw
