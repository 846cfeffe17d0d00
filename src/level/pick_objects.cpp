#include "level/pick_objects.h"

#include "platform/collision.h"
#include "platform/engine.h"
#include "platform/type_builder.h"

namespace gw {

void PickObjects::Register(TypeBuilder<PickObjects>&) {}
GW_REGISTER_COMPONENT(PickObjects)

void PickObjects::OnCollisionEnter(const Collision& collision) {
    const bool loader = collision.object && collision.object->tag == "Loader";
    engine().log().Write(loader ? "Mission Done" : "Mission Failed");
}

}  // namespace gw
