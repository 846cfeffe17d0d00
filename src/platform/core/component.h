#pragma once
// The base of every behaviour. The engine calls the handlers; a component of an object that is not
// active in the hierarchy gets no handler calls. Awake runs when the object is first active, Start
// before the component's first frame, then Update each frame, LateUpdate after each frame and
// FixedUpdate each physics step, while the component is enabled.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/result.h"
#include "platform/core/sequence.h"

namespace gw {

class SceneObject;
class Node;
class Engine;
class Collider;
struct Collision;
struct TypeInfo;

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    SceneObject& object() const { return *object_; }
    Node& node() const;
    Engine& engine() const;
    const TypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Timed sequences (see sequence.h). They stop when the object is deactivated or the component
    // destroyed; disabling the component does not stop them.
    void StartSequence(Sequence sequence);
    void StopAllSequences();
    int runningSequences() const;

    // Delayed calls of this component's own no-argument operations by name, on scaled time.
    void Invoke(std::string_view operation, float seconds);
    void CancelInvoke(std::string_view operation);
    void CancelInvoke();
    bool IsInvoking(std::string_view operation) const;

    Ref<Component> ref() { return Ref<Component>(weak_from_this()); }
    template <class T>
    Ref<T> refAs() { return Ref<T>(std::static_pointer_cast<T>(shared_from_this())); }

    // Handlers.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnParticleCollision(SceneObject&) {}

    // The files the component names (meshes, textures), read when its object is built from level
    // data: an error refuses the scene with it, so a broken or hostile file stops the load and not
    // the game in play.
    virtual Status CheckFiles() { return {}; }

private:
    friend class SceneObject;
    friend class Engine;

    struct RunningSequence {
        Sequence::Handle handle;
        bool cancelled = false;
        bool running = false;
    };
    struct PendingInvoke {
        std::string operation;
        double remaining = 0;
        uint64_t frame = 0;
        bool cancelled = false;
    };

    void Resume(RunningSequence& s);
    void TickSequences(float scaledDelta, float unscaledDelta, uint64_t frame);
    void TickInvokes(float scaledDelta, uint64_t frame);
    void PruneSequences();
    bool hasTimers() const { return !sequences_.empty() || !invokes_.empty(); }

    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool wasEnabled_ = false;  // OnEnable sent and not yet matched by OnDisable
    bool removed_ = false;     // destroyed; waiting for the last reference to go
    bool startQueued_ = false;  // in the engine's list of pending Start calls
    int liveIndex_ = -1;       // slot in the engine's component list
    int phaseIndex_[3] = {-1, -1, -1};  // slots in the engine's lists of FixedUpdate, Update, LateUpdate
    int sequenceDepth_ = 0;
    std::vector<std::unique_ptr<RunningSequence>> sequences_;
    std::vector<PendingInvoke> invokes_;
};

}  // namespace gw

#include "platform/core/scene_object.h"

template <class T>
T* gw::Component::GetComponent() const {
    return object_->GetComponent<T>();
}
