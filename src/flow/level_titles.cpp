/*
 * Turns a scene name into a list of titles without opening the scene: the build index gives the
 * scene file, LevelList searches its object tree for the manager's list, and for each entry AtPath
 * follows the "ref" path from the roots and TitleIn searches the object it reaches. An unknown
 * scene, a failed read or a missing list ends in an error, while a bad entry costs only its own
 * title. The helpers pass around pointers into the parsed file, so these hold only as long as
 * `data` in ReadLevelTitles does.
 */
#include "flow/level_titles.h"

#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/scene_file.h"
#include "platform/services/scene_manager.h"

namespace gw {

namespace {

const Json* ChildNamed(const Json& objects, const std::string& name) {
    if (!objects.is_array()) return nullptr;
    for (const Json& o : objects)
        if (o.value("name", "") == name) return &o;
    return nullptr;
}

// Takes one name per level: "Levels/Third" looks for "Levels" among the roots, then for "Third"
// among its children. The first of several siblings with the same name wins. An empty path gives
// null, since no part is ever read.
const Json* AtPath(const Json& roots, const std::string& path) {
    const Json* level = &roots;
    const Json* found = nullptr;
    std::stringstream parts(path);
    for (std::string part; std::getline(parts, part, '/');) {
        found = level ? ChildNamed(*level, part) : nullptr;
        if (!found) return nullptr;
        // An object without children leaves `level` null, so a longer path fails at its next part.
        level = found->contains("children") ? &(*found)["children"] : nullptr;
    }
    return found;
}

// The first LevelScore title in `object` and below it, depth first.
std::string TitleIn(const Json& object) {
    // The first LevelScore ends the search of this object even if its title is empty; the caller's
    // loop then goes on to the next sibling.
    if (object.contains("components") && object["components"].is_array())
        for (const Json& c : object["components"])
            if (c.value("type", "") == "LevelScore") return c.value("title", "");
    if (object.contains("children") && object["children"].is_array())
        for (const Json& child : object["children"])
            if (std::string t = TitleIn(child); !t.empty()) return t;
    return "";
}

// An object's own components come before its children, and a LevelManager whose "Levels" is not an
// array is passed over.
const Json* LevelList(const Json& objects) {
    if (!objects.is_array()) return nullptr;
    for (const Json& o : objects) {
        if (o.contains("components") && o["components"].is_array())
            for (const Json& c : o["components"])
                if (c.value("type", "") == "LevelManager" && c.contains("Levels") && c["Levels"].is_array())
                    return &c["Levels"];
        if (o.contains("children"))
            if (const Json* list = LevelList(o["children"])) return list;
    }
    return nullptr;
}

}  // namespace

Result<std::vector<std::string>> ReadLevelTitles(Engine& engine, const std::string& sceneName) {
    SceneManager& scenes = engine.System<SceneManager>();
    const int index = scenes.BuildIndexOf(sceneName);
    if (index < 0) return Error{"the build has no scene \"" + sceneName + "\""};
    auto data = ReadSceneFile(scenes.SceneFileAt(index), engine.dataRoot);
    if (!data.ok()) return Error{data.error()};
    const Json* list = LevelList(data->objects);
    if (!list) return Error{"scene \"" + sceneName + "\" has no LevelManager with a Levels list"};
    std::vector<std::string> titles;
    for (const Json& entry : *list) {
        const Json* group = entry.is_object() && entry.contains("ref") && entry["ref"].is_string()
                                ? AtPath(data->objects, entry["ref"].get<std::string>())
                                : nullptr;
        // An entry that leads nowhere still takes its place, so titles[i] belongs to list entry i
        // and the size is the number of levels.
        titles.push_back(group ? TitleIn(*group) : "");
    }
    return titles;
}

}  // namespace gw
