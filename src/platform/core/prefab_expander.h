#pragma once
// Expands the prefabs of scene-object JSON in place. An object with "prefab" starts from that
// file's object, which its own keys override: a component of the same type is merged field by
// field, a child of the same name is merged the same way, anything else is added. Reference
// paths inside a prefab are relative to the prefab's root and are rebased onto the instance. A
// field value {"prefab": file} is a template: it becomes {"template": the expanded object}, its
// references rebased onto its own root's name.
//
// One expander serves one load: each prefab file is read, checked and expanded once, then copied
// for every instance. The limits of data_limits.h hold for the whole load, checked before each
// copy is made, and prefab files are taken only from inside the data folder or the folder of the
// file being loaded. Every object that came from a prefab carries kPrefabSourceKey naming its
// file, for the messages of the object builder.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "platform/core/type_registry.h"

namespace gw {

inline constexpr const char* kPrefabSourceKey = "@prefab";

class PrefabExpander {
public:
    // `allowedFolder` is the folder of the scene (or prefab) being loaded.
    PrefabExpander(const std::string& dataRoot, const std::string& allowedFolder);
    ~PrefabExpander();

    // Expands `object`, found at `path` (from the scene's root, "" for a prefab's root) in `file`.
    // Errors start with `file` and `path`; an error inside a prefab adds that prefab's own.
    Status Expand(Json& object, const std::string& path, const std::string& file);

private:
    // An upper bound of what an object becomes once expanded: objects, JSON values, levels of
    // objects (itself 1) and the longest chain of prefabs (0 without any).
    struct Size {
        std::size_t objects = 0;
        std::size_t values = 0;
        int depth = 0;
        int height = 0;
    };
    struct Prefab;

    // The first pass: sizes from the parsed files alone, each prefab measured once, so that a
    // scene too large is refused before any copy is made.
    Result<Size> Measure(const Json& object, const std::string& path, const std::string& file, int level);
    Result<Size> MeasurePrefab(const Json& object, const std::string& path, const std::string& file);
    Result<Size> MeasureTemplates(const Json& value, const std::string& path, const std::string& file);
    // The second pass: copies of the expanded prefabs, merged with their instances' keys.
    Status ExpandAt(Json& object, const std::string& path, const std::string& file);
    Status Instance(Json& object, const std::string& path, const std::string& file);
    Status ExpandTemplates(Json& value, const std::string& where, const std::string& file);
    Result<Prefab*> Find(const Json& object, const std::string& at, const std::string& file);
    Result<Prefab*> Read(const std::string& canonical);
    Result<std::string> Resolve(const std::string& prefab, const std::string& fromFile) const;

    std::string dataRoot_;
    std::vector<std::string> allowedRoots_;  // canonical
    std::vector<std::string> opened_;        // prefab files being measured, outermost first
    std::map<std::string, std::unique_ptr<Prefab>> cache_;
    Size total_;
};

}  // namespace gw
