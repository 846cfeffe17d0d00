/*
 * Turns the trigger and contact callbacks of its object into log lines, with the per-step stay
 * events and the collision events each behind a switch.
 */
#include "platform/physics/trigger_log.h"

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/core/engine.h"

namespace gw {

void TriggerLog::Register(TypeBuilder<TriggerLog>& t) {
    t.Field("logStay", &TriggerLog::logStay);
    t.Field("logCollisions", &TriggerLog::logCollisions);
}

void TriggerLog::OnTriggerEnter(Collider& other) { engine().log().Write("Trigger enter " + other.object().name); }

void TriggerLog::OnTriggerStay(Collider& other) {
    if (logStay) engine().log().Write("Trigger stay " + other.object().name);
}

void TriggerLog::OnTriggerExit(Collider& other) { engine().log().Write("Trigger exit " + other.object().name); }

// The collision may come without an object; nothing is logged then, as there is no name to print.
void TriggerLog::OnCollisionEnter(const Collision& collision) {
    if (logCollisions && collision.object) engine().log().Write("Collision enter " + collision.object->name);
}

GW_REGISTER_COMPONENT(TriggerLog)

}  // namespace gw
