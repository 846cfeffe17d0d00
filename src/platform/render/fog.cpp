/*
 * Registers Fog as a component and binds its four fields to names for the type system.
 */
#include "platform/render/fog.h"

#include "platform/core/type_builder.h"

namespace gw {

void Fog::Register(TypeBuilder<Fog>& t) {
    t.Field("useClearColor", &Fog::useClearColor);
    t.Field("color", &Fog::color);
    t.Field("start", &Fog::start);
    t.Field("end", &Fog::end);
}
GW_REGISTER_COMPONENT(Fog)

}  // namespace gw
