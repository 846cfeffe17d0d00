#include "lifting/hook.h"

#include "platform/collision.h"
#include "platform/engine.h"
#include "platform/rigidbody.h"
#include "platform/type_builder.h"

namespace gw {

namespace {
constexpr const char* kPickAbleTag = "PickAble";
}

void Hook::Register(TypeBuilder<Hook>&) {}
GW_REGISTER_COMPONENT(Hook)

void Hook::OnCollisionEnter(const Collision& collision) {
    if (!collision.object) return;
    SceneObject& other = *collision.object;
    engine().log().Write("Collision with : " + other.name);
    if (other.tag != kPickAbleTag) return;
    engine().log().Write("Collisio with obj");
    other.SetParent(&object(), true);
    if (auto* body = other.GetComponent<Rigidbody>()) engine().Destroy(*body);
}

}  // namespace gw
