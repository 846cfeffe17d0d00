// objects:NAME, how many objects of that name the loaded scenes hold (the survivors too), at any
// depth, active or not.
#include <nlohmann/json.hpp>

#include "app/scenario/value_namespaces.h"
#include "platform/core/engine.h"

namespace gw {

namespace {

Result<Json> CountObjectsNamed(Engine& engine, const std::string& name) {
    int n = 0;
    for (Scene* scene : engine.loadedScenes())
        for (SceneObject* root : scene->roots())
            root->ForEachInSubtree([&](SceneObject& o) { n += o.name == name; });
    return Json(n);
}

}  // namespace

extern const ValueNamespace kObjectsValues{"objects", CountObjectsNamed};

}  // namespace gw
