// audio:paused, the global audio pause.
#include <nlohmann/json.hpp>

#include "app/scenario/value_namespaces.h"
#include "platform/core/engine.h"
#include "platform/services/app_services.h"

namespace gw {

namespace {

Result<Json> ReadAudioValue(Engine& engine, const std::string& name) {
    // Read from the live services at each call, so the answer follows the game's latest change;
    // another name gives "unknown global value 'audio:NAME'" with no list of names.
    if (name == "paused") return Json(engine.System<AppServices>().audioPaused);
    return UnknownGlobalValue("audio", name);
}

}  // namespace

extern const ValueNamespace kAudioValues{"audio", ReadAudioValue};

}  // namespace gw
