#pragma once
// Spins its node (a wheel, a drum, a fan) about any of its own axes at a fixed number of degrees
// per frame. The rate is deliberately per frame and not scaled by the frame time, so the spin
// follows the frame rate.
#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

class WheelMover : public Component {
public:
    float turnSpeed = 10;  // degrees per frame
    bool X = false, Y = false, Z = false;
    float direction = 1;  // -1 reverses

    void Update() override;
    static void Register(TypeBuilder<WheelMover>& t);
};

}  // namespace gw
