#pragma once
// Turns its node, after every frame's motion, so that the node's +y axis points at `target`:
// the two halves of a hydraulic cylinder, each on one of the parts it joins and aimed at the
// other's anchor, slide in and out of each other as the joint between the parts turns. The turn
// is the shortest one from where +y points now, so the node keeps its roll.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

class Node;
template <class T>
class TypeBuilder;

class AimAt : public Component {
public:
    Ref<Node> target;

    static void Register(TypeBuilder<AimAt>& t);
    void LateUpdate() override;
};

}  // namespace gw
