#pragma once
// Reading the shipped level scene (data/scenes/level.json) as JSON in tests that check its data:
// the file, an object's lists by reference, its children by name and its components by type.
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace gw::test {

inline nlohmann::json LevelSceneJson() {
    std::ifstream in(std::filesystem::path(GW_SOURCE_DIR) / "data" / "scenes" / "level.json");
    return nlohmann::json::parse(in);
}

// The named list of an object ("children", "components"), by reference (json::value would hand
// back a copy); an empty list when it has none.
inline const nlohmann::json& ListOf(const nlohmann::json& object, const char* key) {
    static const nlohmann::json none = nlohmann::json::array();
    return object.contains(key) ? object.at(key) : none;
}

// The first object called `name` below `object`, depth first.
inline const nlohmann::json* FindNamedChild(const nlohmann::json& object, const std::string& name) {
    for (const auto& child : ListOf(object, "children")) {
        if (child.value("name", "") == name) return &child;
        if (const nlohmann::json* found = FindNamedChild(child, name)) return found;
    }
    return nullptr;
}

inline const nlohmann::json* ComponentOf(const nlohmann::json& object, const std::string& type) {
    for (const auto& c : ListOf(object, "components"))
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

}  // namespace gw::test
