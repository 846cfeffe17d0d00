#pragma once
// A demonstration of the ad facade for test scenes: buttons show the ad sequences, the native ad,
// send analytics events and reload the scene.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class Text;

class Sample : public Component {
public:
    // Level data.
    Ref<Text> text;
    Ref<SceneObject> pnDone;

    void ButtonClick();
    void resetDone();
    void btnReward();
    void btnShowNative();
    void btnHideNative();
    void btnReloadScene();

    void Start() override;
    void Update() override;
    static void Register(TypeBuilder<Sample>& t);

private:
    void ReloadScene();
    int counter = 0;
};

}  // namespace gw
