#pragma once
// The compact excavator's controller. Every physics step it reads the four excavator axes
// digitally and step-drives boom, arm and bucket by the step vector `value` (the bucket by twice
// `value`), without time scaling. "ExcvatorArm" drives the boom and, once the boom's limit test
// refuses the step, the arm in the same step (overflow chain); "ExcvatorForeArm" drives the arm, so
// the arm may move twice in one step. "ExcvatorBody" is read into `StateBody` and drives nothing: the
// upper structure is not this component's.
//
// All three joints turn about their local x axis and are tested on it: the bucket's limits
// `minHand`/`maxHand` therefore stop the bucket with the same `value` that turns boom and arm.
// Limits are signed degrees. A missing joint reference is skipped.
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;

class CompactExcavatorControl : public Component {
public:
    // The local-angle component every joint of this machine turns about and is tested on.
    static constexpr int kTestedComponent = 0;

    Ref<Node> lBow;
    Ref<Node> arm;
    Ref<Node> hand;
    float minLBow = 0, maxLBow = 0;
    float minArm = 0, maxArm = 0;
    float minHand = 0, maxHand = 0;
    int StateBody = 0;
    int StateLBow = 0;
    int StateArm = 0;
    int StateHand = 0;
    float angle = 0;
    glm::vec3 value{0};

    void FixedUpdate() override;
    static void Register(TypeBuilder<CompactExcavatorControl>& t);
};

}  // namespace gw
