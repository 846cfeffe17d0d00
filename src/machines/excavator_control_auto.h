#pragma once
// A standard-excavator controller that always runs the single-stick scheme: the marker follows
// `pos`, the four axes are read as analog values, the upper structure is rate-driven from
// "ExcvatorBody" and "ExcvatorArm" works boom, arm and bucket through the overflow chain. Same joints,
// limits and fields as ExcavatorControl, without a scheme selector.
#include "machines/excavator_control.h"

namespace gw {

class ExcavatorControlAuto : public ExcavatorRig {
public:
    void FixedUpdate() override;
    static void Register(TypeBuilder<ExcavatorControlAuto>& t);
};

}  // namespace gw
