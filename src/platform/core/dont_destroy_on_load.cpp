/*
 * Awake hands the first object to the engine's surviving scene and queues later ones for
 * destruction, which happens at the frame's end, so their other components may still wake.
 */
#include "platform/core/dont_destroy_on_load.h"

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"

namespace gw {

bool DontDestroyOnLoad::created = false;

void DontDestroyOnLoad::Register(TypeBuilder<DontDestroyOnLoad>& t) {
    t.StaticField("created", &DontDestroyOnLoad::created);
}
GW_REGISTER_COMPONENT(DontDestroyOnLoad)

void DontDestroyOnLoad::Awake() {
    engine().log().Write("Dont destroy : " + object().name);
    if (!created) {
        engine().DontDestroyOnLoad(object());
        created = true;
    } else {
        engine().Destroy(object());
    }
}

}  // namespace gw
