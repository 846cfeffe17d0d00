#pragma once
// The splash: shows the activity indicator and, 3 s later, opens the scene "MainMenu".
#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

class SplashScene : public Component {
public:
    static constexpr float kSeconds = 3;

    Sequence lateStart();

    void Start() override;
    static void Register(TypeBuilder<SplashScene>& t);
};

}  // namespace gw
