#pragma once
// Glues one object's world position to another's in every physics step (its rotation is left
// alone), for parts that must follow a body without being its child.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;

class PositionMapper : public Component {
public:
    Ref<Node> target;
    Ref<Node> follower;

    static void Register(TypeBuilder<PositionMapper>& t);

    void FixedUpdate() override;
};

}  // namespace gw
