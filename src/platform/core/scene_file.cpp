#include "platform/core/scene_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace gw {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxPrefabDepth = 16;
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

std::string Join(const std::string& a, const std::string& b) {
    if (b.empty() || b == ".") return a;
    return a.empty() ? b : a + "/" + b;
}

// Rewrites every {"ref": p} below `j` to a path from the scene root, given the prefab instance's path.
bool IsTemplate(const Json& j) { return j.is_object() && j.size() == 1 && j.contains("template"); }

void RebaseRefs(Json& j, const std::string& instancePath) {
    if (j.is_object()) {
        if (j.size() == 1 && j.contains("ref") && j["ref"].is_string()) {
            j["ref"] = Join(instancePath, j["ref"].get<std::string>());
            return;
        }
        if (IsTemplate(j)) return;  // its references are its own, from its root
        for (auto it = j.begin(); it != j.end(); ++it) RebaseRefs(it.value(), instancePath);
    } else if (j.is_array()) {
        for (auto& e : j) RebaseRefs(e, instancePath);
    }
}

void Merge(Json& base, const Json& over) {
    for (auto it = over.begin(); it != over.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "components" && v.is_array() && base.contains(key) && base[key].is_array()) {
            for (auto& c : v) {
                Json* same = nullptr;
                if (c.is_object() && c.contains("type"))
                    for (auto& b : base[key])
                        if (b.is_object() && b.contains("type") && b["type"] == c["type"]) {
                            same = &b;
                            break;
                        }
                if (same)
                    for (auto f = c.begin(); f != c.end(); ++f) (*same)[f.key()] = f.value();
                else
                    base[key].push_back(c);
            }
        } else if (key == "children" && v.is_array() && base.contains(key) && base[key].is_array()) {
            for (auto& c : v) {
                Json* same = nullptr;
                if (c.is_object() && c.contains("name"))
                    for (auto& b : base[key])
                        if (b.is_object() && b.contains("name") && b["name"] == c["name"]) {
                            same = &b;
                            break;
                        }
                if (same) Merge(*same, c);
                else base[key].push_back(c);
            }
        } else {
            base[key] = v;
        }
    }
}

struct Expander {
    std::string dataRoot;
    std::vector<std::string> opened;  // the prefab files being expanded, outermost first

    std::string Resolve(const std::string& prefab, const std::string& fromFile) const {
        if (prefab.rfind("./", 0) == 0 || prefab.rfind("../", 0) == 0)
            return (fs::path(fromFile).parent_path() / prefab).lexically_normal().string();
        return (fs::path(dataRoot) / prefab).lexically_normal().string();
    }

    // A field value {"prefab": file} is a template: it becomes {"template": the expanded object},
    // its references rebased onto its own root's name. Arrays of them too.
    Status ExpandTemplates(Json& value, const std::string& where, const std::string& file, int depth) {
        if (value.is_array()) {
            for (auto& e : value)
                if (Status s = ExpandTemplates(e, where, file, depth); !s) return s;
            return {};
        }
        if (!value.is_object() || value.size() != 1 || !value.contains("prefab")) return {};
        Json content = value;  // an object with only "prefab": expanded like an instance
        if (Status s = Expand(content, "", file, depth); !s) return Error{where + ": " + s.error()};
        if (!content.contains("name") || !content["name"].is_string())
            return Error{where + ": the template's prefab has no name"};
        RebaseRefs(content, content["name"].get<std::string>());
        value = Json{{"template", std::move(content)}};
        return {};
    }

    // Expands `obj` in place; `path` is its path (from the scene root, or from a prefab's root).
    // An error inside a prefab is prefixed with the instance that names it, so the message of a
    // scene starts with the scene file and the path of the object in that scene.
    Status Expand(Json& obj, const std::string& path, const std::string& file, int depth) {
        if (!obj.is_object()) return {};
        if (obj.contains("prefab")) {
            if (depth >= kMaxPrefabDepth) return Error{file + ": " + path + ": prefabs nested too deep"};
            if (!obj["prefab"].is_string()) return Error{file + ": " + path + ": \"prefab\" must be a path"};
            std::string name = obj["prefab"].get<std::string>();
            if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos)
                return Error{file + ": " + path + ": bad prefab path '" + name + "'"};
            std::string prefabFile = Resolve(name, file);
            const std::string where = file + ": " + path + ": prefab '" + name + "': ";
            if (std::find(opened.begin(), opened.end(), prefabFile) != opened.end())
                return Error{where + "includes itself"};
            auto base = ReadJsonFile(prefabFile);
            if (!base.ok()) return Error{where + base.error()};
            Json content = *base;
            if (!content.is_object()) return Error{where + "a prefab must be a scene-object JSON object"};
            opened.push_back(prefabFile);
            Status inner = Expand(content, "", prefabFile, depth + 1);
            opened.pop_back();
            if (!inner) return Error{where + inner.error()};
            RebaseRefs(content, path);
            Json own = obj;
            own.erase("prefab");
            Merge(content, own);
            obj = std::move(content);
        }
        if (obj.contains("components") && obj["components"].is_array())
            for (auto& c : obj["components"]) {
                if (!c.is_object()) continue;
                for (auto f = c.begin(); f != c.end(); ++f)
                    if (Status s = ExpandTemplates(f.value(), file + ": " + path + ": " + f.key(), file, depth + 1); !s)
                        return s;
            }
        if (obj.contains("children") && obj["children"].is_array())
            for (auto& c : obj["children"]) {
                std::string childName = c.is_object() && c.contains("name") && c["name"].is_string()
                                            ? c["name"].get<std::string>()
                                            : std::string("?");
                if (Status s = Expand(c, Join(path, childName), file, depth); !s) return s;
            }
        return {};
    }
};

}  // namespace

Result<Json> ParseJsonText(const std::string& text, const std::string& file) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        size_t byte = e.byte > 0 ? e.byte - 1 : 0;
        int line = 1;
        for (size_t i = 0; i < byte && i < text.size(); ++i)
            if (text[i] == '\n') ++line;
        std::string what = e.what();
        auto pos = what.find("] ");
        return Error{file + ":" + std::to_string(line) + ": broken JSON: " +
                     (pos == std::string::npos ? what : what.substr(pos + 2))};
    }
}

Result<Json> ReadJsonFile(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) return Error{path + ": cannot read file"};
    if (size > kMaxFileBytes) return Error{path + ": file too large"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{path + ": cannot read file"};
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseJsonText(ss.str(), path);
}

Result<SceneData> ReadSceneFile(const std::string& path, const std::string& dataRoot) {
    auto doc = ReadJsonFile(path);
    if (!doc.ok()) return Error{doc.error()};
    Json& j = *doc;
    if (!j.is_object()) return Error{path + ": a scene file must be a JSON object"};
    SceneData data;
    data.file = path;
    data.name = fs::path(path).stem().string();
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "scene" && it.key() != "objects")
            return Error{path + ": (scene): unknown key '" + it.key() + "'"};
    if (j.contains("scene")) {
        if (!j["scene"].is_string()) return Error{path + ": \"scene\" must be a name"};
        data.name = j["scene"].get<std::string>();
    }
    data.objects = j.contains("objects") ? std::move(j["objects"]) : Json::array();
    if (!data.objects.is_array()) return Error{path + ": \"objects\" must be an array"};
    Expander ex{dataRoot, {}};
    for (auto& o : data.objects) {
        std::string name = o.is_object() && o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>() : "?";
        if (Status s = ex.Expand(o, name, path, 0); !s) return Error{s.error()};
    }
    return data;
}

Result<std::string> ReadSceneName(const std::string& path) {
    auto doc = ReadJsonFile(path);
    if (!doc.ok()) return Error{doc.error()};
    if (doc->is_object() && doc->contains("scene") && (*doc)["scene"].is_string())
        return (*doc)["scene"].get<std::string>();
    return fs::path(path).stem().string();
}

Result<Json> ReadPrefabFile(const std::string& path, const std::string& dataRoot) {
    auto doc = ReadJsonFile(path);
    if (!doc.ok()) return doc;
    Json content = *doc;
    Expander ex{dataRoot, {}};
    if (Status s = ex.Expand(content, "", path, 0); !s) return Error{s.error()};
    return content;
}

}  // namespace gw
