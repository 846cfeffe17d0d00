#pragma once
// The engine is a value: tests create one, configure it and step it exactly. It owns the loaded
// scenes, the clock, the log and the systems; every other kind (input, physics, tweens, the scene
// manager, settings, drawing) is a system that hooks into the frame and is created on first use.
//
// One frame: systems' frame begin (input) -> pending Start -> physics steps due (FixedUpdate,
// systems' physics step, trigger and contact callbacks) -> Update -> timed sequences, delayed calls,
// systems' tick (tweens) -> LateUpdate -> destruction -> systems' after-destruction (scene loads) ->
// systems' frame end (drawing).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/log.h"
#include "platform/core/structure_version.h"
#include "platform/core/ref.h"
#include "platform/core/time.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gw {

class Scene;
class SceneObject;
class Component;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine being stepped on this thread (for the few statics that need one, like saved progress).
    static Engine* Current();

    Log& log() { return log_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    // The folder that scene files, prefabs, textures and sounds are found under.
    std::string dataRoot = "data";

    // Runs one frame of `unscaledDelta` seconds.
    void Step(float unscaledDelta);
    void StepFrames(int frames, float unscaledDelta);
    // Scaled time waiting for the next physics step. A replay starts from the backlog its recording
    // started from, so that its physics steps fall on the same frames.
    double physicsBacklog() const { return physicsAccumulator_; }
    void SetPhysicsBacklog(double seconds) { physicsAccumulator_ = seconds; }

    // Objects. A new object goes to the active scene (or `scene`).
    SceneObject& CreateObject(std::string name, Scene* scene = nullptr);
    // A copy of `original` and its subtree (level-data fields, references inside the copy point into
    // the copy), placed at a world pose, optionally under `parent`.
    SceneObject* Instantiate(SceneObject& original, SceneObject* parent = nullptr);
    SceneObject* Instantiate(SceneObject& original, glm::vec3 position, glm::quat rotation,
                             SceneObject* parent = nullptr);
    // Deferred to the end of the frame, or after `delay` seconds of scaled time.
    void Destroy(SceneObject& object, float delay = 0);
    void Destroy(Component& component, float delay = 0);
    // Keeps a root object (and its subtree) through scene loads.
    void DontDestroyOnLoad(SceneObject& object);
    Scene& survivorScene() { return *survivors_; }

    // Searches of the loaded scenes, the scene loaded last first.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    SceneObject* FindActive(std::string_view name) const;  // a name, or a path from a scene root
    SceneObject* FindPath(std::string_view path) const;    // any object, active or not
    std::vector<SceneObject*> FindActiveWithTag(std::string_view tag) const;
    // Loaded scenes, the scene loaded last first, the survivor scene at the end.
    std::vector<Scene*> loadedScenes() const;
    // The first scene loaded (the one new objects go to); null when none is.
    Scene* activeScene() const;
    // A scene for objects made from code when none is loaded.
    Scene& EnsureActiveScene();
    // Adds a built scene to the loaded ones and makes it live.
    void AddScene(std::unique_ptr<Scene> scene);
    // Unloads every loaded scene and makes `next` the only one. `next` is the active scene while the
    // old ones unload, so objects their handlers make land in it and wake with it.
    void ReplaceScenes(std::unique_ptr<Scene> next);

    // The system of type T, made on first use (from the engine when T takes one).
    template <class T>
    T& System();
    template <class T>
    T* FindSystem() const;
    const std::vector<std::unique_ptr<EngineSystem>>& systems() const { return systems_; }

    int liveComponentCount() const;

    // Registers the components of a scene's objects that are not yet registered and sends Awake and
    // OnEnable to the active ones (scene activation, placed copies).
    void MakeLive(Scene& scene);

private:
    friend class SceneObject;
    friend class Component;

    struct Timed {
        Ref<SceneObject> object;
        Ref<Component> component;
        double remaining;
        uint64_t frame;  // asked for in this frame: its time starts with the next one
    };

    // Component bookkeeping, called by SceneObject.
    void Register(Component& c);
    void Unregister(Component& c);
    void ActivateComponent(Component& c);    // Awake / OnEnable when due
    void DeactivateComponent(Component& c);  // OnDisable
    void ActiveChanged(SceneObject& o);

    void RemoveScene(Scene& scene);
    void RemoveObjectNow(SceneObject& o);

    // A search's results, kept until the structure of the scenes changes (see structure_version.h).
    struct SearchCache {
        uint64_t version = 0;
        std::vector<void*> found;  // T*
    };
    template <class T>
    const std::vector<void*>& CachedSearch(bool includeInactive) const;

    void Enlist(Component& c);
    void RunPendingStarts();
    void PhysicsSteps();
    void ForEachInPhase(int phase, void (Component::*handler)());
    void TickTimers();
    void RunDestruction();
    void CompactLive();

    Log log_;
    Time time_;
    std::vector<std::unique_ptr<Scene>> loaded_;  // load order
    std::unique_ptr<Scene> survivors_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::type_index> systemTypes_;

    std::vector<Component*> live_;       // registered components, creation order; null = removed
    std::vector<Component*> phases_[3];  // those of live_ with a FixedUpdate, Update, LateUpdate
    mutable std::map<std::pair<std::type_index, bool>, SearchCache> searches_;
    std::vector<Component*> pendingStart_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<Timed> timedDestroy_;
    double physicsAccumulator_ = 0;
    bool liveHoles_ = false;
    bool tearingDown_ = false;
};

}  // namespace gw

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

template <class T>
const std::vector<void*>& gw::Engine::CachedSearch(bool includeInactive) const {
    SearchCache& cache = searches_[{std::type_index(typeid(T)), includeInactive}];
    const uint64_t now = StructureVersion();
    if (cache.version != now) {
        cache.found.clear();
        for (Scene* s : loadedScenes())
            for (SceneObject* root : s->roots())
                for (T* t : root->GetComponentsInChildren<T>(includeInactive)) cache.found.push_back(static_cast<void*>(t));
        cache.version = now;
    }
    return cache.found;
}

// The first of a depth-first search is the first of the whole list in the same order.
template <class T>
T* gw::Engine::FindObjectOfType(bool includeInactive) const {
    const std::vector<void*>& found = CachedSearch<T>(includeInactive);
    return found.empty() ? nullptr : static_cast<T*>(found.front());
}

template <class T>
std::vector<T*> gw::Engine::FindObjectsOfType(bool includeInactive) const {
    const std::vector<void*>& found = CachedSearch<T>(includeInactive);
    std::vector<T*> out;
    out.reserve(found.size());
    for (void* t : found) out.push_back(static_cast<T*>(t));
    return out;
}

template <class T>
T& gw::Engine::System() {
    if (T* s = FindSystem<T>()) return *s;
    std::unique_ptr<T> sys;
    if constexpr (std::is_constructible_v<T, Engine&>) sys = std::make_unique<T>(*this);
    else sys = std::make_unique<T>();
    T* raw = sys.get();
    systems_.push_back(std::move(sys));
    systemTypes_.emplace_back(typeid(T));
    return *raw;
}

template <class T>
T* gw::Engine::FindSystem() const {
    for (size_t i = 0; i < systems_.size(); ++i)
        if (systemTypes_[i] == std::type_index(typeid(T))) return static_cast<T*>(systems_[i].get());
    return nullptr;
}
