/*
 * Turns scene and prefab files into expanded JSON, with failures returned as error texts. A scene
 * is parsed, its top-level keys are checked, and its objects then go one by one through a single
 * expander; a prefab file is itself one object and goes through whole. Both public readers also
 * turn exceptions of the JSON library into errors, while reading just a scene's name skips
 * expansion.
 */
#include "platform/core/scene_file.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/log_text.h"
#include "platform/core/prefab_expander.h"

namespace gw {

namespace fs = std::filesystem;

namespace {

Result<SceneData> ReadScene(const std::string& path, const std::string& dataRoot) {
    auto doc = ReadJsonFile(path);
    if (!doc.ok()) return Error{doc.error()};
    Json& j = *doc;
    if (!j.is_object()) return Error{path + ": a scene file must be a JSON object"};
    SceneData data;
    data.file = path;
    // The default name, replaced below when the file has a "scene" key: "levels/intro.json" gives
    // "intro".
    data.name = fs::path(path).stem().string();
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "scene" && it.key() != "objects")
            return Error{path + ": (scene): unknown key " + Quoted(it.key())};
    if (j.contains("scene")) {
        if (!j["scene"].is_string()) return Error{path + ": \"scene\" must be a name"};
        data.name = j["scene"].get<std::string>();
    }
    data.objects = j.contains("objects") ? std::move(j["objects"]) : Json::array();
    if (!data.objects.is_array()) return Error{path + ": \"objects\" must be an array"};
    // One expander for all objects of the file, so that its size limits count the whole scene and
    // a prefab used twice is read once.
    PrefabExpander expander(dataRoot, fs::path(path).parent_path().string());
    for (auto& o : data.objects) {
        // The name serves only as the path in error texts, so an object without a usable one is
        // still passed on, as "?".
        std::string name = o.is_object() && o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>() : "?";
        if (Status s = expander.Expand(o, name, path); !s) return Error{s.error()};
    }
    return data;
}

}  // namespace

Result<SceneData> ReadSceneFile(const std::string& path, const std::string& dataRoot) {
    // The readers check every value before they use it; this catches what they missed, so a bad
    // file is still one message and never the end of the game.
    try {
        return ReadScene(path, dataRoot);
    } catch (const Json::exception& e) {
        return Error{path + ": unreadable scene: " + e.what()};
    }
}

Result<std::string> ReadSceneName(const std::string& path) {
    auto doc = ReadJsonFile(path);
    if (!doc.ok()) return Error{doc.error()};
    // More lenient than the full read: a "scene" value that is not a string falls back to the file
    // name here instead of being an error.
    if (doc->is_object() && doc->contains("scene") && (*doc)["scene"].is_string())
        return (*doc)["scene"].get<std::string>();
    return fs::path(path).stem().string();
}

Result<Json> ReadPrefabFile(const std::string& path, const std::string& dataRoot) {
    try {
        auto doc = ReadJsonFile(path);
        if (!doc.ok()) return doc;
        PrefabExpander expander(dataRoot, fs::path(path).parent_path().string());
        // The empty path marks the object as a prefab's root, so its references stay relative to
        // itself.
        if (Status s = expander.Expand(*doc, "", path); !s) return Error{s.error()};
        return doc;
    } catch (const Json::exception& e) {
        return Error{path + ": unreadable prefab: " + e.what()};
    }
}

}  // namespace gw
