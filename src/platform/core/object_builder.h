#pragma once
// Builds scene objects from their JSON description (the scene-file object format) into a staged
// scene, and writes objects back to that format (for copies). Building is all or nothing: the first
// error names the object path and the bad name, and the caller drops the staged scene.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/field_context.h"
#include "platform/core/ref.h"
#include "platform/core/result.h"

namespace gw {

class Scene;
class SceneObject;
class Engine;

class ObjectBuilder : public FieldReadContext {
public:
    // `file` names the source in error messages.
    ObjectBuilder(Scene& staging, std::string file);

    // Builds one object and its subtree under `parent` (null: a root of the staged scene). Objects
    // nested past kMaxObjectDepth and field values nested past kMaxValueDepth are refused before
    // they are read.
    Result<SceneObject*> Build(const Json& object, SceneObject* parent);
    // Resolves every queued reference; call once after all Build calls.
    Status ResolveReferences();

    // For copies: objects outside the copied tree, referred to by {"external": index}.
    std::vector<Ref<SceneObject>> externals;
    // For copies: the root that {"copy": [child indices]} starts from.
    SceneObject* copyRoot = nullptr;
    // Also look up {"ref": path} in the engine's loaded scenes when not found in the staged one.
    Engine* fallbackEngine = nullptr;

    // Also builds a template ({"template": object}, what a {"prefab": file} field value expands to)
    // into a scene of its own that the staged scene keeps, and assigns its root at once.
    Status DeferReference(const Json& value, std::function<Status(SceneObject*)> assign) override;

private:
    struct Pending {
        Json value;
        std::function<Status(SceneObject*)> assign;
        std::string where;   // object path and field, for errors
        std::string source;  // the prefab file the object came from, if any
    };
    Status BuildTemplate(const Json& object, const std::function<Status(SceneObject*)>& assign);
    Result<SceneObject*> BuildOne(const Json& object, SceneObject* parent, const std::string& parentPath, int level,
                                  const std::string& source);
    Status BuildComponents(const Json& components, SceneObject& o, const std::string& path, const std::string& source);
    // "file: path: message", with the prefab file (`source`) that the object came from.
    std::string Fail(const std::string& path, const std::string& message, const std::string& source = {}) const;

    Scene& staging_;
    std::string file_;
    std::string currentPath_;
    std::string currentSource_;
    std::vector<Pending> pending_;
};

// Writes an object tree in the scene-file object format. References into the tree are written as
// {"copy": [child indices from the root]}, others as {"external": index} into `externals`.
Json WriteObjectTree(const SceneObject& root, std::vector<Ref<SceneObject>>& externals);

}  // namespace gw
