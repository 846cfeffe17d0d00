// settings:KEY, the stored value of a settings key: an int if it holds one, else its string; null
// when absent. Keys may hold ':' themselves.
#include <nlohmann/json.hpp>

#include "app/scenario/value_namespaces.h"
#include "platform/core/engine.h"
#include "platform/services/settings.h"
#include "platform/services/settings_store.h"

namespace gw {

namespace {

Result<Json> ReadSettingsValue(Engine& engine, const std::string& key) {
    const SettingsStore& s = Settings(engine);
    if (!s.HasKey(key)) return Json(nullptr);
    // A key holding a string reads as the default through GetInt, so two defaults tell them apart.
    if (s.GetInt(key, 0) == s.GetInt(key, 1)) return Json(s.GetInt(key));
    return Json(s.GetString(key));
}

}  // namespace

extern const ValueNamespace kSettingsValues{"settings", ReadSettingsValue};

}  // namespace gw
