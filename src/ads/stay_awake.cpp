/*
 * Turns the sleep timeout off on waking and keeps one object across scene loads through a static
 * handle; a copy that finds the handle set destroys its own object.
 */
#include "ads/stay_awake.h"

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/services/app_services.h"

namespace gw {

namespace {
constexpr int kNeverSleep = -1;
}

Ref<StayAwake> StayAwake::created;

void StayAwake::Register(TypeBuilder<StayAwake>&) {}
GW_REGISTER_COMPONENT(StayAwake)

void StayAwake::Awake() {
    if (created) {
        engine().Destroy(object());
    } else {
        engine().DontDestroyOnLoad(object());
        created = refAs<StayAwake>();
    }
    engine().System<AppServices>().sleepTimeout = kNeverSleep;
}

}  // namespace gw
