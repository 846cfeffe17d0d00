#pragma once
// The road roller's linkage: each physics step `roller` eases a fixed fraction (the physics step's
// duration in seconds, 2 % at 50 steps per second) of the way to `other`'s world rotation, and
// `other` is then rebuilt from `wheel`'s vertical turn. The rotation given to `other` is formed from
// raw quaternion components and is normalised by the node when it is set. Each of the two moves is
// skipped when one of its nodes is missing.
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;

class RoadRoller : public Component {
public:
    Ref<Node> wheel;
    Ref<Node> roller;
    Ref<Node> other;
    glm::vec4 vec{0.0f};  // last rotation given to `other`, as (x, y, z, w) before normalising

    void FixedUpdate() override;
    static void Register(TypeBuilder<RoadRoller>& t);
};

}  // namespace gw
