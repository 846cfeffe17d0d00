#pragma once
// Scene files and prefabs. A scene file is {"scene": name, "objects": [...]}; an object may start
// from a prefab ("prefab": "prefabs/x.json", a scene-object file) whose content its own keys
// override: a component of the same type is merged field by field, a child of the same name is
// merged the same way, anything else is added. Reference paths inside a prefab are relative to the
// prefab's root object and are rewritten to paths from the scene's root here.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/result.h"
#include "platform/core/type_registry.h"

namespace gw {

struct SceneData {
    std::string name;
    std::string file;
    Json objects;  // prefabs expanded
};

// Reads and expands a scene file. Prefab paths starting with "./" or "../" are relative to the
// file that names them, others to `dataRoot`. Broken JSON is reported with its line.
Result<SceneData> ReadSceneFile(const std::string& path, const std::string& dataRoot);
// Reads only the scene's name (the "scene" key; the file name without extension when absent).
Result<std::string> ReadSceneName(const std::string& path);
// Reads a prefab file (a scene-object file), expanded; its reference paths stay relative to its root.
Result<Json> ReadPrefabFile(const std::string& path, const std::string& dataRoot);

// Parses JSON text; errors name `file` and the line.
Result<Json> ParseJsonText(const std::string& text, const std::string& file);
Result<Json> ReadJsonFile(const std::string& path);

}  // namespace gw
