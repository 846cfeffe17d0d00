/*
 * Logs a verdict for each collision that begins, judged by the other object's tag alone; a
 * collision without an object counts as failed.
 */
#include "level/pick_objects.h"

#include "platform/physics/collision.h"
#include "platform/core/engine.h"
#include "platform/core/type_builder.h"

namespace gw {

void PickObjects::Register(TypeBuilder<PickObjects>&) {}
GW_REGISTER_COMPONENT(PickObjects)

void PickObjects::OnCollisionEnter(const Collision& collision) {
    const bool loader = collision.object && collision.object->tag == "Loader";
    engine().log().Write(loader ? "Mission Done" : "Mission Failed");
}

}  // namespace gw
