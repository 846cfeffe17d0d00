/*
 * Keeps a scene's two records in step: the map that owns its objects and the ordered list of those
 * without a parent. Adopt changes ownership alone, so its caller must also place the object under
 * a parent or among the roots, as CreateObject does. Changes to either record mark the structure
 * changed, which outdates the active states that objects cache.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/structure_version.h"

namespace gw {

Scene::Scene(Engine* engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
    StructureChanged();
    // Break the hierarchy first so that no node outlives its parent's pointer to it.
    roots_.clear();
    owned_.clear();
}

SceneObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // Roots may share a name: if the first "Canvas" has no "Pause" below it, "Canvas/Pause" is
    // tried on the next "Canvas".
    for (SceneObject* r : roots_)
        if (r->name == first) {
            if (slash == std::string_view::npos) return r;
            if (SceneObject* o = r->Find(path.substr(slash + 1))) return o;
        }
    return nullptr;
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    auto obj = std::make_shared<SceneObject>(std::move(name));
    SceneObject* raw = obj.get();
    Adopt(std::move(obj));
    if (parent) {
        raw->node_.SetParent(&parent->node_, false);
    } else {
        AddRoot(raw);
    }
    return *raw;
}

void Scene::Adopt(std::shared_ptr<SceneObject> object) {
    object->scene_ = this;
    owned_[object.get()] = std::move(object);
    StructureChanged();
}

std::shared_ptr<SceneObject> Scene::Release(SceneObject* object) {
    auto it = owned_.find(object);
    if (it == owned_.end()) return nullptr;
    // Moved out before the erase, so the object outlives its map entry. Its scene_ still points
    // here until another scene adopts it.
    auto sp = std::move(it->second);
    owned_.erase(it);
    if (!object->parent()) RemoveRoot(object);  // only objects without a parent are roots
    StructureChanged();
    return sp;
}

void Scene::AddRoot(SceneObject* object) {
    if (std::find(roots_.begin(), roots_.end(), object) == roots_.end()) roots_.push_back(object);
    StructureChanged();
}

void Scene::RemoveRoot(SceneObject* object) {
    std::erase(roots_, object);
    StructureChanged();
}

}  // namespace gw
