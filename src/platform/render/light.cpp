#include "platform/render/light.h"

#include "platform/core/type_builder.h"

namespace gw {

void Light::Register(TypeBuilder<Light>& t) {
    // "type" names the component itself in scene files.
    t.Field("lightType", &Light::type);
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("range", &Light::range);
    t.Field("shadows", &Light::shadows);
}
GW_REGISTER_COMPONENT(Light)

}  // namespace gw
