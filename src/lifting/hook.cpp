/*
 * Makes touched objects children of this one when their tag matches, and removes their own body so
 * that physics stops moving them separately.
 */
#include "lifting/hook.h"

#include "platform/physics/collision.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/core/type_builder.h"

namespace gw {

namespace {
constexpr const char* kPickAbleTag = "PickAble";
}

void Hook::Register(TypeBuilder<Hook>&) {}
GW_REGISTER_COMPONENT(Hook)

void Hook::OnCollisionEnter(const Collision& collision) {
    // A contact without an object ends here, before its name is read.
    if (!collision.object) return;
    SceneObject& other = *collision.object;
    engine().log().Write("Collision with : " + other.name);
    if (other.tag != kPickAbleTag) return;
    engine().log().Write("Collisio with obj");
    other.SetParent(&object(), true);
    if (auto* body = other.GetComponent<Rigidbody>()) engine().Destroy(*body);
}

}  // namespace gw
