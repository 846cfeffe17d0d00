#pragma once
// A keyboard tool for watching play slowly: digits 7, 8, 9 and 0 set the time scale to 0, 0.05,
// 0.3 and 1. Keys are tested in that order and the first one down this frame wins.
#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

class KeyPressPaused : public Component {
public:
    // Level data: key codes.
    int motionSlow0 = 55;
    int motionSlow1 = 56;
    int motionMedium = 57;
    int motionFast = 48;

    void Update() override;
    static void Register(TypeBuilder<KeyPressPaused>& t);
};

}  // namespace gw
