/*
 * Implements the object tree on top of the nodes: lookup by path, active state, re-parenting and
 * the attaching of components. An object is active only if its own flag and those of all its
 * ancestors are set; the answer is cached per structure version. SetActive and SetParent therefore
 * note the old state, make the change, and then let ActivationChanged compare and tell the engine.
 * In a scene that is not live, components are attached without being registered and activation
 * changes are not reported.
 */
#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/structure_version.h"

namespace gw {

SceneObject::SceneObject(std::string n) : name(std::move(n)) {}

SceneObject::~SceneObject() {
    // Components go first: their destructors may still look at the object.
    components_.clear();
}

Engine* SceneObject::engine() const { return scene_ ? scene_->engine() : nullptr; }

bool SceneObject::activeInHierarchy() const {
    // Asked for every component in every phase of every frame: kept until the structure changes.
    const uint64_t now = StructureVersion();
    if (activeStamp_ == now) return activeCached_;
    bool active = true;
    for (const SceneObject* o = this; o && active; o = o->parent()) active = o->active_;
    activeStamp_ = now;
    activeCached_ = active;
    return active;
}

SceneObject* SceneObject::parent() const {
    Node* p = node_.parent();
    return p ? p->object() : nullptr;
}

std::vector<SceneObject*> SceneObject::children() const {
    std::vector<SceneObject*> out;
    for (Node* c : node_.children())
        if (c->object()) out.push_back(c->object());
    return out;
}

// Takes one path part per round: "Boom/Arm" looks for "Boom" here, then "Arm" below it. An empty
// path gives this object. The first child with a matching name is final: if two are called "Boom"
// and only the second has an "Arm", the result is null.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (Node* c : cur->node_.children())
            if (c->object() && c->object()->name == part) {
                next = c->object();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

std::string SceneObject::path() const {
    std::string p = name;
    for (const SceneObject* o = parent(); o; o = o->parent()) p = o->name + "/" + p;
    return p;
}

void SceneObject::SetActive(bool active) {
    if (active_ == active) return;
    // Must be read before the flag changes. StructureChanged then outdates the cached value, so
    // that ActivationChanged sees the new state.
    bool was = activeInHierarchy();
    active_ = active;
    StructureChanged();
    ActivationChanged(was);
}

void SceneObject::ActivationChanged(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    Engine* e = engine();
    if (!e || !scene_ || !scene_->live()) return;
    // Every object below whose own flag is set follows the change.
    ForEachInSubtree([&](SceneObject& o) {
        // The walk stops short of this object, whose change is already known. With a switched-off
        // child between them, a grandchild was inactive before and stays so, and gets no calls.
        for (SceneObject* p = &o; p != this; p = p->parent())
            if (!p->active_) return;
        for (auto& c : o.components_) {
            if (now) e->ActivateComponent(*c);
            else {
                c->StopAllSequences();
                e->DeactivateComponent(*c);
            }
        }
        e->ActiveChanged(o);
    });
}

bool SceneObject::SetParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent()) {
        return true;
    }
    // Moving an object below its own descendant would close a loop, and the walks up through
    // parent() would never end.
    if (newParent && newParent->node_.IsChildOf(&node_)) return false;
    bool was = activeInHierarchy();
    Scene* from = scene_;
    Scene* to = newParent ? newParent->scene_ : scene_;
    if (!node_.SetParent(newParent ? &newParent->node_ : nullptr, keepWorldPose)) return false;
    // The node already has its new parent here. Both calls also mark the structure changed, so the
    // active state is computed afresh for ActivationChanged below; removing an object that was no
    // root does no harm.
    if (from && parent() == nullptr) from->AddRoot(this);
    else if (from) from->RemoveRoot(this);
    if (to && from && to != from) {
        // Move the whole subtree into the new parent's scene.
        std::vector<SceneObject*> subtree;
        ForEachInSubtree([&](SceneObject& o) { subtree.push_back(&o); });
        from->RemoveRoot(this);
        // Release and Adopt leave the node links alone, so only ownership changes hands. Adopt
        // also sets scene_, so engine() below is that of the new scene.
        for (SceneObject* o : subtree) to->Adopt(from->Release(o));
        bool wasLive = from->live(), nowLive = to->live();
        // Registration changes only when one scene is live and the other is not; between two live
        // scenes the components stay registered.
        if (wasLive != nowLive && engine()) {
            for (SceneObject* o : subtree)
                for (auto& c : o->components_) {
                    if (nowLive) engine()->Register(*c);
                    else engine()->Unregister(*c);
                }
        }
    }
    ActivationChanged(was);
    return true;
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    if (!type.create) return nullptr;
    return Attach(type.create(), type);
}

Component* SceneObject::Attach(std::shared_ptr<Component> component, const TypeInfo& type) {
    // The links are set before Register, so the engine receives a component that knows its object
    // and type. The type is kept by address and must outlive the component.
    component->object_ = this;
    component->type_ = &type;
    components_.push_back(component);
    StructureChanged();
    if (scene_ && scene_->live() && engine()) engine()->Register(*component);
    return component.get();
}

// With several matches, the one attached first wins.
Component* SceneObject::GetComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (c->type_ && c->type_->IsA(type)) return c.get();
    return nullptr;
}

}  // namespace gw
