#pragma once
// A scene object: name, tag, layer, active flag, its node (transform) and its components.
// Objects are owned by their scene; hold them by Ref, which empties when an object is destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/ref.h"

namespace gw {

class Component;
class Scene;
class Engine;
struct TypeInfo;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    explicit SceneObject(std::string name = "Object");
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    std::string name;
    std::string tag = "Untagged";
    std::string layer = "Default";

    Node& node() { return node_; }
    const Node& node() const { return node_; }
    Scene* scene() const { return scene_; }
    Engine* engine() const;

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool destroyPending() const { return destroyPending_; }

    SceneObject* parent() const;
    std::vector<SceneObject*> children() const;
    // A direct child by name, or a '/'-separated path below this object.
    SceneObject* Find(std::string_view path) const;
    // This object's path from its scene's root ("Level/Excavator/Boom").
    std::string path() const;
    // Re-parents; `keepWorldPose` keeps the world position and rotation. Moving under an object of
    // another scene moves this object (and its subtree) into that scene. Refuses cycles.
    bool SetParent(SceneObject* parent, bool keepWorldPose = true);

    // Components.
    Component* AddComponent(const TypeInfo& type);
    template <class T>
    T* AddComponent();
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object and its descendants, depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    Component* GetComponent(const TypeInfo& type) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    Ref<SceneObject> ref() { return Ref<SceneObject>(weak_from_this()); }

    // Calls `fn` on this object and every descendant, depth first, parents before children.
    template <class F>
    void ForEachInSubtree(F&& fn);

private:
    friend class Scene;
    friend class Engine;
    friend class Component;

    Component* Attach(std::shared_ptr<Component> component, const TypeInfo& type);
    void ActivationChanged(bool wasActive);

    Node node_{this};
    Scene* scene_ = nullptr;
    bool active_ = true;
    bool destroyPending_ = false;
    mutable bool activeCached_ = false;
    mutable uint64_t activeStamp_ = 0;  // StructureVersion() when activeCached_ was found
    std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace gw

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

template <class T>
T* gw::SceneObject::AddComponent() {
    const TypeInfo* type = TypeRegistry::Global().Of<T>();
    if (type) return static_cast<T*>(AddComponent(*type));
    // Types without a registration (test helpers) are still usable from code.
    static TypeInfo anonymous = [] {
        TypeInfo t;
        t.name = typeid(T).name();
        t.cppType = typeid(T);
        t.isComponent = true;
        t.phases = HandlerPhasesOf<T>();
        return t;
    }();
    return static_cast<T*>(Attach(std::make_shared<T>(), anonymous));
}

template <class T>
T* gw::SceneObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> gw::SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class F>
void gw::SceneObject::ForEachInSubtree(F&& fn) {
    fn(*this);
    for (Node* child : node_.children())
        if (child->object()) child->object()->ForEachInSubtree(fn);
}

template <class T>
T* gw::SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Node* child : node_.children()) {
        SceneObject* o = child->object();
        if (!o) continue;
        if (T* t = o->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> gw::SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<SceneObject*>(this)->ForEachInSubtree([&](SceneObject& o) {
        if (!includeInactive && !o.activeInHierarchy()) return;
        for (T* t : o.GetComponents<T>()) out.push_back(t);
    });
    return out;
}

template <class T>
T* gw::SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}
