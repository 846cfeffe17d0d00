/*
 * Lets data call the engine's log through a component operation.
 */
#include "platform/core/log_message.h"

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"

namespace gw {

void LogMessage::Register(TypeBuilder<LogMessage>& t) {
    t.Field("message", &LogMessage::message);
    t.Op("Write", &LogMessage::Write);
    // Both forms share one operation name: this one logs the text passed in, the other the stored
    // message.
    t.Op("Write", &LogMessage::WriteText);
}
GW_REGISTER_COMPONENT(LogMessage)

void LogMessage::Write() { engine().log().Write(message); }
void LogMessage::WriteText(std::string text) { engine().log().Write(text); }

}  // namespace gw
