#pragma once
// The global values of value paths, `namespace:name`, each namespace in its file under values/ and
// listed in value_namespaces.cpp:
//   time:scale, scene:active, scene:build_index, audio:paused
//   settings:KEY   int if the key holds one, else its string; null when absent
//   app:opened_urls, app:quit, app:activity_indicator, app:sleep_timeout ("never" or "system")
//   objects:NAME   how many objects of that name the loaded scenes hold, at any depth, active or not
//   ads:*, analytics:*, web:requests
// A global namespace wins over an object of the same name.
#include <string>
#include <string_view>

#include "platform/core/result.h"
#include "platform/core/type_registry.h"

namespace gw {

class Engine;

struct ValueNamespace {
    const char* name;
    // `name` is what follows the first ':'. An error means the path names no value.
    Result<Json> (*read)(Engine& engine, const std::string& name);
};

// Null when no global namespace has that name.
const ValueNamespace* FindValueNamespace(std::string_view name);

// "unknown global value 'ns:name'", followed by " (known)" when the names it could be are given.
Error UnknownGlobalValue(const std::string& ns, const std::string& name, const std::string& known = "");

}  // namespace gw
