#pragma once
// The label of an on-screen stick: what its up/down and left/right drive, by the names players
// read ("Boom ↕  Swing ↔"), through the lever pattern, so the label changes with ISO/SAE. Put it
// on an object with a Text; `stick` is the TouchStick's object.
#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

class StickLabel : public Component {
public:
    Ref<SceneObject> stick;

    static void Register(TypeBuilder<StickLabel>& t);
    void Update() override;

private:
    int revision_ = -1;
};

}  // namespace gw
