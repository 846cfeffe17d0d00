// web:requests, the URLs the game requested so far, in order.
#include <nlohmann/json.hpp>

#include "app/scenario/value_namespaces.h"
#include "platform/core/engine.h"
#include "platform/net/web_client.h"

namespace gw {

namespace {

Result<Json> ReadWebValue(Engine& engine, const std::string& name) {
    if (name == "requests") return Json(engine.System<WebClient>().requestedUrls());
    return UnknownGlobalValue("web", name);
}

}  // namespace

extern const ValueNamespace kWebValues{"web", ReadWebValue};

}  // namespace gw
