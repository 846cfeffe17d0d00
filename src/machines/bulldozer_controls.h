#pragma once
// The bulldozer's blade arm and blade, each on a step drive from its own digital control axis.
// The two axes map opposite ways: +1 on "BulldozerArm" lowers the arm towards minArm, while +1 on
// "BulldozerHand" raises the blade towards maxHand. Both joints are tested on their local x angle
// and share the step vector `value`. A missing joint is skipped.
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;

class BullDozerControls : public Component {
public:
    Ref<Node> arm;
    Ref<Node> hand;
    float minArm = 0, maxArm = 0;
    float minHand = 0, maxHand = 0;
    int StateArm = 0;   // digital "BulldozerArm" of the last physics step
    int StateHand = 0;  // digital "BulldozerHand" of the last physics step
    float angle = 0;    // last signed angle tested
    glm::vec3 value{0.0f};

    void FixedUpdate() override;
    static void Register(TypeBuilder<BullDozerControls>& t);
};

}  // namespace gw
