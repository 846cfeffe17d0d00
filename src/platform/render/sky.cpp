/*
 * Binds the sky and ground fields to their level-data names. RenderSystem::CollectSky reads the
 * values while building a frame, so a change shows in the next one collected.
 */
#include "platform/render/sky.h"

#include "platform/core/type_builder.h"

namespace gw {

void Sky::Register(TypeBuilder<Sky>& t) {
    t.Field("zenith", &Sky::zenith);
    t.Field("horizon", &Sky::horizon);
    t.Field("groundColor", &Sky::groundColor);
    t.Field("ground", &Sky::ground);
    t.Field("groundHeight", &Sky::groundHeight);
    t.Field("groundTint", &Sky::groundTint);
    t.Field("groundTexture", &Sky::groundTexture);
    t.Field("groundTile", &Sky::groundTile);
}
GW_REGISTER_COMPONENT(Sky)

}  // namespace gw
