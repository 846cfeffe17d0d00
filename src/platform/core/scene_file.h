#pragma once
// Scene files and prefabs. A scene file is {"scene": name, "objects": [...]}; an object may start
// from a prefab ("prefab": "prefabs/x.json", a scene-object file) whose content its own keys
// override (see prefab_expander.h). Reference paths inside a prefab are relative to the prefab's
// root object and are rewritten to paths from the scene's root here.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/json_file.h"
#include "platform/core/result.h"
#include "platform/core/type_registry.h"

namespace gw {

struct SceneData {
    std::string name;
    std::string file;
    Json objects;  // prefabs expanded
};

// Reads and expands a scene file. Prefab paths starting with "./" or "../" are relative to the
// file that names them, others to `dataRoot`; either way they must stay inside `dataRoot` or the
// scene file's folder. Every fault is one error naming the file, the object path and the value.
Result<SceneData> ReadSceneFile(const std::string& path, const std::string& dataRoot);
// Reads only the scene's name (the "scene" key; the file name without extension when absent).
Result<std::string> ReadSceneName(const std::string& path);
// Reads a prefab file (a scene-object file), expanded; its reference paths stay relative to its root.
Result<Json> ReadPrefabFile(const std::string& path, const std::string& dataRoot);

}  // namespace gw
