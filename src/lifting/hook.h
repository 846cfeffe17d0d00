#pragma once
// A bare crane hook that catches "PickAble" objects by touching them. On every first contact it
// logs "Collision with : " and the other object's name; when that object is tagged "PickAble"
// (exactly) it also logs "Collisio with obj", becomes the object's parent (the object keeps its
// world pose) and destroys the object's own Rigidbody, so that the object's colliders ride on the
// hook's body from the end of the frame on. Nothing lets the object go again; its tag is kept.
//
// A "PickAble" object without a Rigidbody of its own is caught all the same (there is just no body
// to destroy); a static one then simply joins the hook's body.
#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

class Hook : public Component {
public:
    void OnCollisionEnter(const Collision& collision) override;
    static void Register(TypeBuilder<Hook>& t);
};

}  // namespace gw
