#pragma once
// A drilling rig: the mast tilts about x from the axis named `arm_ver` and, once it is at its limit,
// the same input tilts the drill head about x; the axis named `drill_hor` turns the drill head about
// y. Both drill-head motions share the drill head's one pair of limits. The driller keeps its own
// copies of the two joints' angles, taken before the first frame, and never reads the nodes again:
// anything else that turns them is overwritten at the next driven step.
#include <string>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;

class Driller : public Component {
public:
    Ref<Node> arm;    // mast
    Ref<Node> drill;  // drill head
    float arm_min_limit = 0, arm_max_limit = 0;
    float drill_min_limit = 0, drill_max_limit = 0;
    float movement_speed = 2;  // degrees per physics step
    std::string drill_hor;
    std::string arm_ver;
    std::string drill_ver;  // kept for level data; the rig has no vertical drill motion
    int drill_input_hor = 0;
    int arm_input = 0;
    bool canControll = true;
    glm::vec3 arm_rot{0.0f};
    glm::vec3 drill_rot{0.0f};
    float arm_angle = 0, drill_angle = 0;

    void Start() override;
    void FixedUpdate() override;
    static void Register(TypeBuilder<Driller>& t);
};

}  // namespace gw
