#pragma once
// Snaps its own object onto a marker at once, when a level event passes the marker: world or local
// position (keeping the own height with `ignore_y`), world or local angles. A missing marker
// changes nothing.
#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

class SetTransform : public Component {
public:
    bool ignore_y = false;

    static void Register(TypeBuilder<SetTransform>& t);

    void SetPos(SceneObject* pos);
    void SetLocalPos(SceneObject* pos);
    void SetRot(SceneObject* pos);
    void SetLocalRot(SceneObject* pos);
};

}  // namespace gw
