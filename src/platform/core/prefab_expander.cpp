/*
 * Replaces every "prefab" key of a scene object's tree by the content of the file it names, with
 * the instance's own keys laid on top. Expand works in two passes: Measure adds up the final size
 * without changing or copying anything, and ExpandAt then does the replacing. Both passes share a
 * cache of parsed files, in which each prefab is measured once, expanded once and copied per
 * instance. The second pass depends on the first having found missing files, cycles and exceeded
 * limits.
 */
#include "platform/core/prefab_expander.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/data_limits.h"
#include "platform/core/json_file.h"
#include "platform/core/log_text.h"

namespace gw {

namespace fs = std::filesystem;

// One cached file. Its json stays as parsed until the first instance is expanded, then holds the
// expanded content that later instances copy.
struct PrefabExpander::Prefab {
    std::string file;  // canonical
    Json json;         // as parsed; after expansion its content, references relative to its root
    bool measured = false;
    Size size;
    bool expanded = false;
};

namespace {

constexpr std::size_t kMaxNameBytes = 1024;

std::string JoinPath(const std::string& a, const std::string& b) {
    // Both forms of b mean a itself, which lets a reference to a prefab's root survive repeated
    // rebasing: "." at an empty path becomes "", and "" at "Lamp" becomes "Lamp".
    if (b.empty() || b == ".") return a;
    return a.empty() ? b : a + "/" + b;
}

// Resolves symbolic links and ".." so that different spellings of one file compare equal. The path
// need not exist: a missing file is reported when it is read. An empty path stands for the current
// directory.
std::string Canonical(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path.empty() ? "." : path, ec), ec);
    return p.lexically_normal().string();
}

// Compares whole path elements, not characters: "/data2/a" relative to "/data" is "../data2/a" and
// is refused, although the strings share a prefix. The root itself gives "." and does not count as
// inside.
bool Inside(const std::string& path, const std::string& root) {
    fs::path rel = fs::path(path).lexically_relative(root);
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

bool IsTemplate(const Json& j) { return j.is_object() && j.size() == 1 && j.contains("template"); }
// A field value {"prefab": file} (or an array of them) holds a template: an object built apart.
bool IsTemplateSource(const Json& j) { return j.is_object() && j.size() == 1 && j.contains("prefab"); }

// Rewrites every {"ref": p} below `j` to a path from the scene root, given the instance's path.
void RebaseRefs(Json& j, const std::string& instancePath) {
    if (j.is_object()) {
        if (j.size() == 1 && j.contains("ref") && j["ref"].is_string()) {
            // Nested instances are rebased once per level: "Bulb" in an instance at "Arm" becomes
            // "Arm/Bulb", and when the surrounding prefab is placed at "Hall/Lamp" it becomes
            // "Hall/Lamp/Arm/Bulb".
            j["ref"] = JoinPath(instancePath, j["ref"].get<std::string>());
            return;
        }
        if (IsTemplate(j)) return;  // its references are its own, from its root
        for (auto it = j.begin(); it != j.end(); ++it) RebaseRefs(it.value(), instancePath);
    } else if (j.is_array()) {
        for (auto& e : j) RebaseRefs(e, instancePath);
    }
}

// Returns the first match. The pointer leads into the list and is invalid once the list grows.
Json* FindByKey(Json& list, const char* key, const Json& value) {
    for (auto& b : list)
        if (b.is_object() && b.contains(key) && b[key] == value) return &b;
    return nullptr;
}

// Moves the instance's own keys onto the prefab's content.
void Merge(Json& base, Json&& over) {
    for (auto it = over.begin(); it != over.end(); ++it) {
        const std::string& key = it.key();
        Json& v = it.value();
        const bool mergeable = (key == "components" || key == "children") && v.is_array() && base.contains(key) &&
                               base[key].is_array();
        // Any other key replaces the prefab's value as a whole; an instance's "position" is not
        // combined with the old one.
        if (!mergeable) {
            base[key] = std::move(v);
            continue;
        }
        Json& list = base[key];
        // Components are paired by type and overridden field by field; children are paired by name
        // and merged recursively. Unpaired elements go to the end: children A, B overlaid with B,
        // C give A, the merged B, C.
        const char* match = key == "components" ? "type" : "name";
        for (auto& c : v) {
            Json* same = c.is_object() && c.contains(match) ? FindByKey(list, match, c[match]) : nullptr;
            if (!same) list.push_back(std::move(c));
            else if (key == "children") Merge(*same, std::move(c));
            else
                for (auto f = c.begin(); f != c.end(); ++f) (*same)[f.key()] = std::move(f.value());
        }
    }
}

void MarkSource(Json& object, const std::string& file) {
    if (!object.is_object()) return;
    // Objects from a nested prefab were marked when that one was expanded, and keep the inner
    // file's name.
    if (!object.contains(kPrefabSourceKey)) object[kPrefabSourceKey] = file;
    if (object.contains("children") && object["children"].is_array())
        for (auto& c : object["children"]) MarkSource(c, file);
}

// Counts containers as well as what they hold: {"a": [1, 2]} is 4, for the object, the array and
// two numbers.
std::size_t CountValues(const Json& j) {
    std::size_t n = 1;
    if (j.is_structured())
        for (const Json& e : j) n += CountValues(e);
    return n;
}

// The values of an object's own keys, without its children.
std::size_t CountOwnValues(const Json& object) {
    std::size_t n = 1;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.key() != "children") n += CountValues(it.value());
    return n;
}

// The placeholder keeps paths and messages readable; ObjectBuilder refuses the nameless object
// later.
std::string ChildName(const Json& c) {
    return c.is_object() && c.contains("name") && c["name"].is_string() ? c["name"].get<std::string>() : "?";
}

std::string Where(const std::string& file, const std::string& path) {
    return file + ": " + (path.empty() ? std::string("(root)") : path) + ": ";
}

}  // namespace

PrefabExpander::PrefabExpander(const std::string& dataRoot, const std::string& allowedFolder) : dataRoot_(dataRoot) {
    allowedRoots_.push_back(Canonical(dataRoot));
    allowedRoots_.push_back(Canonical(allowedFolder));
}

// Defined here because destroying the cache needs the complete Prefab type.
PrefabExpander::~PrefabExpander() = default;

// Measuring comes first so that a tree over the limits is refused before any prefab content is
// copied. The totals carry over between calls, so the limits apply to all objects expanded by this
// instance together.
Status PrefabExpander::Expand(Json& object, const std::string& path, const std::string& file) {
    auto size = Measure(object, path, file, 0);
    if (!size.ok()) return Error{size.error()};
    total_.objects += size->objects;
    total_.values += size->values;
    if (total_.objects > kMaxSceneObjects || total_.values > kMaxSceneValues)
        return Error{Where(file, path) + "the scene grows past " + std::to_string(kMaxSceneObjects) + " objects or " +
                     std::to_string(kMaxSceneValues) + " values with its prefabs"};
    return ExpandAt(object, path, file);
}

// Computes the size the subtree will have once expanded. level is the number of objects above this
// one within the file being measured, while the returned depth counts levels from this object
// down, itself included.
Result<PrefabExpander::Size> PrefabExpander::Measure(const Json& object, const std::string& path,
                                                     const std::string& file, int level) {
    if (!object.is_object()) return Size{};  // the object builder names this fault
    const std::string where = Where(file, path);
    if (level >= kMaxObjectDepth)
        return Error{where + "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels"};
    Size size{1, CountOwnValues(object), 1, 0};
    if (object.contains("prefab")) {
        auto prefab = MeasurePrefab(object, path, file);
        if (!prefab.ok()) return Error{prefab.error()};
        // The object count is replaced, not added, since instance and prefab root become one
        // object. The values are added up, so keys that override the prefab's count twice and the
        // result is an upper estimate.
        size.objects = prefab->objects;  // the instance is the prefab's root
        size.values += prefab->values;
        size.depth = prefab->depth;
        size.height = prefab->height;
    }
    // Templates in the fields count as subtrees: their objects are built (apart) with the scene.
    if (object.contains("components") && object["components"].is_array())
        for (const Json& c : object["components"]) {
            if (!c.is_object()) continue;
            for (auto f = c.begin(); f != c.end(); ++f) {
                auto t = MeasureTemplates(f.value(), path, file);
                if (!t.ok()) return t;
                size.objects += t->objects;
                size.values += t->values;
                size.depth = std::max(size.depth, t->depth + 1);
                size.height = std::max(size.height, t->height);
            }
        }
    if (object.contains("children") && object["children"].is_array())
        for (const Json& c : object["children"]) {
            std::string name = ChildName(c);
            // Names are joined into the paths that are copied at each level, so their length is
            // checked before the join.
            if (name.size() > kMaxNameBytes)
                return Error{where + "a child's name is " + std::to_string(name.size()) + " bytes, more than " +
                             std::to_string(kMaxNameBytes)};
            auto child = Measure(c, JoinPath(path, name), file, level + 1);
            if (!child.ok()) return child;
            size.objects += child->objects;
            size.values += child->values;
            size.depth = std::max(size.depth, child->depth + 1);
            size.height = std::max(size.height, child->height);
            // Checked as the sizes add up: a few small files that each copy the next several
            // times multiply into millions of objects.
            if (size.objects > kMaxSceneObjects || size.values > kMaxSceneValues)
                return Error{where + "grows past " + std::to_string(kMaxSceneObjects) + " objects or " +
                             std::to_string(kMaxSceneValues) + " values with its prefabs"};
        }
    // A prefab is measured as if its root were at level 0, and that size is reused, so its place
    // in this tree must be checked here. At level 3 a subtree of depth 4 fills levels 3 to 6 and
    // needs a limit of at least 7.
    if (level + size.depth > kMaxObjectDepth)
        return Error{where + "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels"};
    return size;
}

Result<PrefabExpander::Size> PrefabExpander::MeasureTemplates(const Json& value, const std::string& path,
                                                              const std::string& file) {
    Size size;
    if (value.is_array()) {
        for (const Json& e : value) {
            auto t = MeasureTemplates(e, path, file);
            if (!t.ok()) return t;
            size.objects += t->objects;
            size.values += t->values;
            size.depth = std::max(size.depth, t->depth);
            size.height = std::max(size.height, t->height);
        }
        return size;
    }
    // Plain values add nothing here because CountOwnValues has already counted them.
    if (!IsTemplateSource(value)) return size;
    return MeasurePrefab(value, path, file);
}

// Measures a prefab file on first use and answers from the cache afterwards. Find has checked that
// "prefab" is a string, which the message below relies on.
Result<PrefabExpander::Size> PrefabExpander::MeasurePrefab(const Json& object, const std::string& path,
                                                           const std::string& file) {
    auto found = Find(object, Where(file, path), file);
    if (!found.ok()) return Error{found.error()};
    Prefab& prefab = **found;
    const std::string where = Where(file, path) + "prefab " + Quoted(object["prefab"].get<std::string>()) + ": ";
    if (prefab.measured) return prefab.size;
    // opened_ holds the files being measured right now, from the outermost inwards. Finding this
    // one there means a cycle, while two siblings using the same prefab do not clash, since the
    // first has been removed again.
    if (std::find(opened_.begin(), opened_.end(), prefab.file) != opened_.end()) return Error{where + "includes itself"};
    if (opened_.size() >= static_cast<std::size_t>(kMaxPrefabDepth)) return Error{where + "prefabs nested too deep"};
    opened_.push_back(prefab.file);
    auto size = Measure(prefab.json, "", prefab.file, 0);
    // Removed before the result is checked, so an error leaves no stale entry behind.
    opened_.pop_back();
    if (!size.ok()) return Error{where + size.error()};
    prefab.size = *size;
    prefab.size.height += 1;
    prefab.measured = true;
    return prefab.size;
}

Result<PrefabExpander::Prefab*> PrefabExpander::Find(const Json& object, const std::string& at, const std::string& file) {
    if (!object["prefab"].is_string()) return Error{at + "\"prefab\" must be a path"};
    const std::string name = object["prefab"].get<std::string>();
    const std::string where = at + "prefab " + Quoted(name) + ": ";
    auto resolved = Resolve(name, file);
    if (!resolved.ok()) return Error{where + resolved.error()};
    auto prefab = Read(*resolved);
    if (!prefab.ok()) return Error{where + prefab.error()};
    return prefab;
}

// The cache is keyed by canonical path, so one file is parsed once however it is spelled. It owns
// each Prefab through a pointer, so the returned address stays valid while nested prefabs are
// added. Failed reads are not cached.
Result<PrefabExpander::Prefab*> PrefabExpander::Read(const std::string& canonical) {
    if (auto it = cache_.find(canonical); it != cache_.end()) return it->second.get();
    auto doc = ReadJsonFile(canonical);
    if (!doc.ok()) return Error{doc.error()};
    if (!doc->is_object()) return Error{canonical + ": a prefab must be a scene-object JSON object"};
    auto prefab = std::make_unique<Prefab>();
    prefab->file = canonical;
    prefab->json = std::move(*doc);
    Prefab* out = prefab.get();
    cache_.emplace(canonical, std::move(prefab));
    return out;
}

// Every prefab was measured before this pass, so the files exist, nest no cycle and fit the limits.
Status PrefabExpander::ExpandAt(Json& object, const std::string& path, const std::string& file) {
    if (!object.is_object()) return {};
    // Comes first because it replaces object: the components and children walked below are the
    // merged ones. Those from the prefab are already expanded, so what is left to expand comes
    // from the instance and resolves against file.
    if (object.contains("prefab"))
        if (Status s = Instance(object, path, file); !s) return s;
    if (object.contains("components") && object["components"].is_array())
        for (auto& c : object["components"]) {
            if (!c.is_object()) continue;
            for (auto f = c.begin(); f != c.end(); ++f)
                if (Status s = ExpandTemplates(f.value(), Where(file, path) + f.key() + ": ", file); !s) return s;
        }
    if (!object.contains("children") || !object["children"].is_array()) return {};
    for (auto& c : object["children"])
        if (Status s = ExpandAt(c, JoinPath(path, ChildName(c)), file); !s) return s;
    return {};
}

// {"prefab": file} becomes {"template": the expanded object}, its references rebased onto its
// own root's name (the template is built apart, as a root).
Status PrefabExpander::ExpandTemplates(Json& value, const std::string& where, const std::string& file) {
    if (value.is_array()) {
        for (auto& e : value)
            if (Status s = ExpandTemplates(e, where, file); !s) return s;
        return {};
    }
    if (!IsTemplateSource(value)) return {};
    Json content = std::move(value);
    // The empty path keeps references relative to the template's root until its final name is
    // known; an instance may override the prefab's name.
    if (Status s = ExpandAt(content, "", file); !s) return Error{where + s.error()};
    if (!content.contains("name") || !content["name"].is_string()) return Error{where + "the template's prefab has no name"};
    RebaseRefs(content, content["name"].get<std::string>());
    value = Json{{"template", std::move(content)}};
    return {};
}

Status PrefabExpander::Instance(Json& object, const std::string& path, const std::string& file) {
    auto found = Find(object, Where(file, path), file);
    if (!found.ok()) return Error{found.error()};
    Prefab& prefab = **found;
    if (!prefab.expanded) {
        // Expanded in place with an empty path, so the cached content is relative to its own root
        // and fits an instance anywhere.
        if (Status s = ExpandAt(prefab.json, "", prefab.file); !s) return s;
        MarkSource(prefab.json, prefab.file);
        prefab.expanded = true;
    }
    Json content = prefab.json;  // the one copy per instance
    // Must precede the merge: the prefab's references start at its root, while the instance's own
    // are already relative to the surrounding file and would get the path twice.
    RebaseRefs(content, path);
    Json own = std::move(object);
    own.erase("prefab");
    Merge(content, std::move(own));
    object = std::move(content);
    return {};
}

// A name starting with "./" or "../" is looked up beside the file that uses it, others from the
// data root: in "scenes/hall.json", "./lamp.json" is "scenes/lamp.json".
Result<std::string> PrefabExpander::Resolve(const std::string& prefab, const std::string& fromFile) const {
    if (prefab.empty() || prefab.front() == '/' || prefab.find('\\') != std::string::npos)
        return Error{"not a relative path"};
    const bool besideFile = prefab.rfind("./", 0) == 0 || prefab.rfind("../", 0) == 0;
    const fs::path candidate = besideFile ? fs::path(fromFile).parent_path() / prefab : fs::path(dataRoot_) / prefab;
    std::string canonical = Canonical(candidate.string());
    // Tests the canonical path, so what counts is where the name ends up after ".." and links. The
    // same string becomes the cache key.
    for (const std::string& root : allowedRoots_)
        if (Inside(canonical, root)) return canonical;
    return Error{"leads outside the data folder and the scene's folder"};
}

}  // namespace gw
