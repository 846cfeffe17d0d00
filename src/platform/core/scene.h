#pragma once
// A loaded scene: it owns its objects. Roots keep their order; children are ordered by their nodes.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gw {

class SceneObject;
class Engine;

class Scene {
public:
    Scene(Engine* engine, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    Engine* engine() const { return engine_; }
    int buildIndex = -1;
    std::string file;
    // A live scene's components get handler calls; a staged one (being loaded or copied) does not.
    bool live() const { return live_; }

    const std::vector<SceneObject*>& roots() const { return roots_; }
    // Object by path from this scene's root ("Canvas/Pause").
    SceneObject* Find(std::string_view path) const;
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    int objectCount() const { return static_cast<int>(owned_.size()); }

    // Ownership moves between scenes (engine internals: loading, copies, surviving objects).
    void Adopt(std::shared_ptr<SceneObject> object);     // takes ownership (no hierarchy change)
    std::shared_ptr<SceneObject> Release(SceneObject* object);
    void AddRoot(SceneObject* object);
    void RemoveRoot(SceneObject* object);

    // Templates named by level data ({"prefab": file} in a template field) live in scenes of their
    // own that this one keeps: never live, never searched, gone with this scene.
    void KeepTemplate(std::unique_ptr<Scene> holder) { templates_.push_back(std::move(holder)); }

private:
    friend class SceneObject;
    friend class Engine;

    Engine* engine_;
    std::string name_;
    bool live_ = false;
    std::vector<SceneObject*> roots_;
    std::unordered_map<const SceneObject*, std::shared_ptr<SceneObject>> owned_;
    std::vector<std::unique_ptr<Scene>> templates_;
};

}  // namespace gw
