// scene:active and scene:build_index, the active scene's name and build index (null without one).
#include <nlohmann/json.hpp>

#include "app/scenario/value_namespaces.h"
#include "platform/core/engine.h"

namespace gw {

namespace {

Result<Json> ReadSceneValue(Engine& engine, const std::string& name) {
    const Scene* active = engine.activeScene();
    if (name == "active") return active ? Json(active->name()) : Json(nullptr);
    if (name == "build_index") return active ? Json(active->buildIndex) : Json(nullptr);
    return UnknownGlobalValue("scene", name);
}

}  // namespace

extern const ValueNamespace kSceneValues{"scene", ReadSceneValue};

}  // namespace gw
