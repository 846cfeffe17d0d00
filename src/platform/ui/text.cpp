/*
 * Registers a text's own fields by name, after those it shares with other graphics.
 */
#include "platform/ui/text.h"

#include "platform/core/type_builder.h"

namespace gw {

void Text::Register(TypeBuilder<Text>& t) {
    RegisterGraphic(t);
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
}
GW_REGISTER_COMPONENT(Text)

}  // namespace gw
