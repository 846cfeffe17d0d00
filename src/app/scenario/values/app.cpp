// app:opened_urls, app:quit, app:activity_indicator and app:sleep_timeout ("never" or "system"):
// what the game asked of the device.
#include <nlohmann/json.hpp>

#include "app/scenario/value_namespaces.h"
#include "platform/core/engine.h"
#include "platform/services/app_services.h"

namespace gw {

namespace {

Result<Json> ReadAppValue(Engine& engine, const std::string& name) {
    const AppServices& app = engine.System<AppServices>();
    if (name == "opened_urls") return Json(app.openedUrls());
    if (name == "quit") return Json(app.quitRequested());
    if (name == "activity_indicator") return Json(app.activityIndicatorShowing());
    if (name == "sleep_timeout") return Json(app.sleepTimeout == AppServices::kNeverSleep ? "never" : "system");
    return UnknownGlobalValue("app", name);
}

}  // namespace

extern const ValueNamespace kAppValues{"app", ReadAppValue};

}  // namespace gw
