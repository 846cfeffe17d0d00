// time:scale, the engine's time scale.
#include <nlohmann/json.hpp>

#include "app/scenario/value_namespaces.h"
#include "platform/core/engine.h"

namespace gw {

namespace {

Result<Json> ReadTimeValue(Engine& engine, const std::string& name) {
    // The name is compared whole and no suffix is split off, so "time:scale.x" is an unknown
    // value, not a part of the scale.
    if (name == "scale") return Json(engine.time().timeScale);
    return UnknownGlobalValue("time", name);
}

}  // namespace

extern const ValueNamespace kTimeValues{"time", ReadTimeValue};

}  // namespace gw
