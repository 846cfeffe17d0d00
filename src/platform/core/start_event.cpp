/*
 * Exposes the start event to level data as the field onStart.
 */
#include "platform/core/start_event.h"

#include "platform/core/type_builder.h"

namespace gw {

void StartEvent::Register(TypeBuilder<StartEvent>& t) { t.Field("onStart", &StartEvent::onStart); }
GW_REGISTER_COMPONENT(StartEvent)

}  // namespace gw
