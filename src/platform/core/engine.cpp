/*
 * Runs the frame loop and manages the lifetime of scenes, objects and components. Step drives
 * starts, physics, updates, timers and destruction in a fixed order. Components come in through
 * Register or MakeLive, which list them and send Awake and OnEnable, and go out through
 * RemoveObjectNow or RunDestruction, which send OnDisable and OnDestroy and unlist them. Handlers
 * may add or remove components in the middle of a pass, so removal only nulls a slot, passes go by
 * index, and CompactLive closes the holes once per frame.
 */
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/object_copy.h"
#include "platform/core/type_registry.h"

namespace gw {

namespace {
thread_local Engine* currentEngine = nullptr;
// Absorbs rounding in the accumulated time: a backlog of 0.0199999999 still counts as a full step
// of 0.02.
constexpr double kStepEpsilon = 1e-7;

// An object asked to go (itself or a parent) is removed at the end of this frame: what it would
// start (a request, a sequence) would outlive it.
bool LeavingThisFrame(const SceneObject& object) {
    // Destroy marks just the object it is given, so a child of a doomed root is recognised only by
    // walking up its parents.
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o->destroyPending()) return true;
    return false;
}
}  // namespace

namespace {
std::vector<void (*)(Engine&)>& StandingSystems() {
    // A function-local static is built on first call, so static initialisers in other files can
    // add creators in any order.
    static std::vector<void (*)(Engine&)> creators;
    return creators;
}
}  // namespace

bool AddStandingSystem(void (*create)(Engine&)) {
    // Only engines constructed after this call run the creator. The constant result lets the call
    // initialise a static variable.
    StandingSystems().push_back(create);
    return true;
}

Engine* Engine::Current() { return currentEngine; }

Engine::Engine() : survivors_(std::make_unique<Scene>(this, "DontDestroyOnLoad")) {
    survivors_->live_ = true;
    currentEngine = this;
    // Creators run last, when Current() already gives this engine and the survivor scene exists.
    for (auto create : StandingSystems()) create(*this);
}

Engine::~Engine() {
    // While this is set, RemoveObjectNow sends no OnDisable, OnDestroy or ObjectRemoving.
    tearingDown_ = true;
    if (currentEngine == this) currentEngine = nullptr;
    // Sequence frames go while their components are still whole: their locals' destructors may use them.
    for (Component* c : live_)
        if (c) c->StopAllSequences();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Stopping();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->RemovalsBegin();
    // Scenes are freed before the systems, so destructors of their objects run while the systems
    // still exist.
    loaded_.clear();
    survivors_.reset();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->RemovalsEnd();
    systems_.clear();
}

void Engine::StepFrames(int frames, float unscaledDelta) {
    for (int i = 0; i < frames; ++i) Step(unscaledDelta);
}

void Engine::Step(float unscaledDelta) {
    // With several engines on one thread, Current() follows whichever was constructed or stepped
    // last.
    currentEngine = this;
    time_.frameCount++;
    time_.unscaledDelta = unscaledDelta;
    time_.frameDelta = unscaledDelta * time_.timeScale;
    time_.time += time_.frameDelta;
    time_.unscaledTime += unscaledDelta;
    // Each frame moves the average a fifth of the way to the new delta: from 0.010, a frame of
    // 0.020 gives 0.012. The first frame seeds it.
    time_.smoothDelta = time_.frameCount == 1 ? time_.frameDelta : time_.smoothDelta + (time_.frameDelta - time_.smoothDelta) * 0.2f;

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FrameBegin();
    RunPendingStarts();
    PhysicsSteps();
    // Physics handlers may have made new components; they must Start here, since ForEachInPhase
    // passes over anything not started.
    RunPendingStarts();
    ForEachInPhase(1, &Component::Update);
    TickTimers();
    ForEachInPhase(2, &Component::LateUpdate);
    RunDestruction();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterDestruction();
    CompactLive();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FrameEnd();
}

void Engine::PhysicsSteps() {
    // The cap bounds the steps after a stall: with a maximum of 0.1 and a step of 0.02, a frame of
    // one second adds about five steps, and the remaining time is never simulated.
    physicsAccumulator_ += std::min(time_.frameDelta, time_.maximumDeltaTime);
    const double step = time_.fixedDeltaTime;
    // A step of zero or less would never bring the accumulator down, and the loop below would not
    // end.
    if (step <= 0) return;
    while (physicsAccumulator_ + kStepEpsilon >= step) {
        // Components made in one step get their Start before the next step's FixedUpdate.
        RunPendingStarts();
        time_.inPhysicsStep = true;
        ForEachInPhase(0, &Component::FixedUpdate);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(time_.fixedDeltaTime);
        time_.inPhysicsStep = false;
        physicsAccumulator_ -= step;
        time_.fixedTime += step;
        time_.physicsStepCount++;
    }
    // The epsilon can let a step take slightly more than was banked; the tiny negative rest is
    // dropped.
    if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
}

void Engine::ForEachInPhase(int phase, void (Component::*handler)()) {
    // A handler may grow this vector and move its storage, so the slot is read afresh by index
    // each time. It does not shrink during a pass, because Unregister only nulls slots.
    const std::vector<Component*>& list = phases_[phase];
    const size_t n = list.size();  // components added during the pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || !c->enabled_ || !c->object_->activeInHierarchy()) continue;
        (c->*handler)();
    }
}

void Engine::TickTimers() {
    const size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (!c || !c->hasTimers()) continue;
        c->TickSequences(time_.frameDelta, time_.unscaledDelta, time_.frameCount);
        // Resuming a sequence may unregister the component and even free it. Its slot is then
        // null, so the slot is compared before c is used again.
        if (live_[i] == c) c->TickInvokes(time_.frameDelta, time_.frameCount);
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Tick(time_.frameDelta, time_.unscaledDelta);
    for (auto& t : timedDestroy_) {
        // Time starts counting in the next frame. A delay of 0.05 asked for in frame 10, with
        // frames of 0.02, leaves 0.03, 0.01 and then -0.01, so the object goes in frame 13.
        if (t.frame >= time_.frameCount) continue;
        t.remaining -= time_.frameDelta;
        if (t.remaining > 1e-6) continue;
        // Without a delay, Destroy only appends to the destroy queues, so timedDestroy_ is not
        // changed while it is walked. RunDestruction empties those queues later in the same frame.
        if (t.object) Destroy(*t.object);
        if (t.component) Destroy(*t.component);
        t.object.reset();
        t.component.reset();
    }
    std::erase_if(timedDestroy_, [](const Timed& t) { return !t.object && !t.component; });
}

void Engine::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        // Start may queue further components, so the batch is moved out before it is walked. The
        // outer loop then takes the new ones before returning.
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (Component* c : batch) {
            c->startQueued_ = false;
            if (c->removed_ || c->started_ || c->liveIndex_ < 0) continue;
            if (!c->isActiveAndEnabled()) continue;  // re-queued when it becomes active
            if (LeavingThisFrame(*c->object_)) continue;
            // Set before the call, so a Start that switches its own component off and on does not
            // queue it again.
            c->started_ = true;
            c->Start();
        }
    }
}

void Engine::Enlist(Component& c) {
    c.liveIndex_ = static_cast<int>(live_.size());
    live_.push_back(&c);
    // A component without type information is listed in all three phases.
    const unsigned phases = c.type_ ? c.type_->phases : kAllPhases;
    const unsigned bits[3] = {kFixedUpdatePhase, kUpdatePhase, kLateUpdatePhase};
    for (int p = 0; p < 3; ++p) {
        if (!(phases & bits[p])) continue;
        c.phaseIndex_[p] = static_cast<int>(phases_[p].size());
        phases_[p].push_back(&c);
    }
}

void Engine::Register(Component& c) {
    // A slot index of zero or more means already listed; a second entry would double its handler
    // calls.
    if (c.liveIndex_ >= 0) return;
    Enlist(c);
    ActivateComponent(c);
}

void Engine::Unregister(Component& c) {
    if (c.liveIndex_ < 0) return;
    // The slot is nulled, not erased, so that the indices held by other components and by a
    // running pass stay right.
    live_[c.liveIndex_] = nullptr;
    c.liveIndex_ = -1;
    for (int p = 0; p < 3; ++p) {
        if (c.phaseIndex_[p] >= 0) phases_[p][static_cast<size_t>(c.phaseIndex_[p])] = nullptr;
        c.phaseIndex_[p] = -1;
    }
    liveHoles_ = true;
    if (c.startQueued_) {
        c.startQueued_ = false;
        // The queue holds raw pointers, so a component that leaves must not stay in it.
        std::erase(pendingStart_, &c);
    }
}

void Engine::ActivateComponent(Component& c) {
    if (c.liveIndex_ < 0 || c.removed_ || !c.object_->activeInHierarchy()) return;
    if (!c.awoken_) {
        // The flags here are set before their handlers run, so a handler that toggles its own
        // component comes back in without a second Awake or an unmatched OnEnable.
        c.awoken_ = true;
        c.Awake();
    }
    // Awake may have deactivated the object or disabled the component, so both are tested again.
    if (c.enabled_ && !c.wasEnabled_ && c.object_->activeInHierarchy()) {
        c.wasEnabled_ = true;
        c.OnEnable();
    }
    if (!c.started_ && c.enabled_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
}

void Engine::DeactivateComponent(Component& c) {
    // OnDisable is sent only to match an earlier OnEnable; repeated calls do nothing.
    if (!c.wasEnabled_) return;
    c.wasEnabled_ = false;
    c.OnDisable();
}

void Engine::ActiveChanged(SceneObject& o) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->ActiveChanged(o);
}

void Engine::CompactLive() {
    if (!liveHoles_) return;
    liveHoles_ = false;
    size_t w = 0;
    // Order is kept and indices are rewritten: [A, null, B] becomes [A, B] and B's index goes from
    // 2 to 1. The write position never passes the read position.
    for (size_t r = 0; r < live_.size(); ++r) {
        if (!live_[r]) continue;
        live_[w] = live_[r];
        live_[w]->liveIndex_ = static_cast<int>(w);
        ++w;
    }
    live_.resize(w);
    for (int p = 0; p < 3; ++p) {
        std::vector<Component*>& list = phases_[p];
        size_t k = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[k] = list[r];
            list[k]->phaseIndex_[p] = static_cast<int>(k);
            ++k;
        }
        list.resize(k);
    }
}

int Engine::liveComponentCount() const {
    return static_cast<int>(std::count_if(live_.begin(), live_.end(), [](Component* c) { return c != nullptr; }));
}

SceneObject& Engine::CreateObject(std::string name, Scene* scene) {
    if (!scene) scene = activeScene();
    if (!scene) scene = &EnsureActiveScene();
    return scene->CreateObject(std::move(name));
}

void Engine::MakeLive(Scene& scene) {
    scene.live_ = true;
    std::vector<SceneObject*> order;
    for (SceneObject* r : scene.roots()) r->ForEachInSubtree([&](SceneObject& o) { order.push_back(&o); });
    // Everything is registered before any Awake runs, so that Awake can find the other objects.
    std::vector<Component*> added;
    for (SceneObject* o : order)
        for (auto& c : o->components_) {
            // Components that already have a slot are skipped, so a live scene can be passed again
            // to register just its new objects.
            if (c->liveIndex_ >= 0) continue;
            Enlist(*c);
            added.push_back(c.get());
        }
    for (Component* c : added) ActivateComponent(*c);
}

void Engine::RemoveObjectNow(SceneObject& o) {
    std::vector<SceneObject*> subtree;
    o.ForEachInSubtree([&](SceneObject& x) { subtree.push_back(&x); });
    // The whole subtree is marked before any handler runs, so a handler sees every object in it as
    // leaving.
    for (SceneObject* x : subtree) x->destroyPending_ = true;
    if (!tearingDown_) {
        for (SceneObject* x : subtree) {
            for (auto& c : x->components_) {
                DeactivateComponent(*c);
                // A component that never woke gets no OnDestroy. Setting removed_ before the call
                // prevents a second one.
                if (c->awoken_ && !c->removed_) {
                    c->removed_ = true;
                    c->OnDestroy();
                }
                c->removed_ = true;
            }
            for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->ObjectRemoving(*x);
        }
    }
    // Unlisting waits until every handler in the subtree has run, so during those calls the
    // components not otherwise removed are still registered.
    for (SceneObject* x : subtree)
        for (auto& c : x->components_) {
            c->StopAllSequences();
            Unregister(*c);
        }
    Scene* scene = o.scene_;
    o.node_.SetParent(nullptr, false);
    std::vector<std::shared_ptr<SceneObject>> keep;  // dropped together at the end
    if (scene)
        for (SceneObject* x : subtree) keep.push_back(scene->Release(x));
}

void Engine::RemoveScene(Scene& scene) {
    // Walks a copy of the roots, because each removal releases objects from the scene.
    auto roots = scene.roots();
    for (SceneObject* r : roots) RemoveObjectNow(*r);
}

void Engine::Destroy(SceneObject& object, float delay) {
    if (delay > 0) {
        // A delayed request does not set destroyPending_, so the object lives normally until its
        // time is up.
        timedDestroy_.push_back(Timed{object.ref(), {}, delay, time_.frameCount});
        return;
    }
    object.destroyPending_ = true;
    destroyObjects_.push_back(object.ref());
}

void Engine::Destroy(Component& component, float delay) {
    if (delay > 0) {
        timedDestroy_.push_back(Timed{{}, component.ref(), delay, time_.frameCount});
        return;
    }
    destroyComponents_.push_back(component.ref());
}

void Engine::RunDestruction() {
    // OnDestroy handlers may destroy more; looping until both queues are empty removes those in
    // the same frame. Each round takes single components before whole objects.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto objects = std::move(destroyObjects_);
        auto components = std::move(destroyComponents_);
        destroyObjects_.clear();
        destroyComponents_.clear();
        for (auto& c : components) {
            Component* comp = c.get();
            if (!comp || comp->removed_) continue;
            SceneObject& owner = *comp->object_;
            DeactivateComponent(*comp);
            if (comp->awoken_) comp->OnDestroy();
            comp->removed_ = true;
            comp->StopAllSequences();
            Unregister(*comp);
            // The owner's reference goes last, since it may be the final one; comp is not
            // dereferenced afterwards.
            std::erase_if(owner.components_, [comp](const std::shared_ptr<Component>& p) { return p.get() == comp; });
            StructureChanged();
        }
        for (auto& r : objects)
            if (SceneObject* o = r.get()) RemoveObjectNow(*o);
    }
}

void Engine::DontDestroyOnLoad(SceneObject& object) {
    // Called on a child, this keeps the entire tree it belongs to.
    SceneObject* root = &object;
    while (root->parent()) root = root->parent();
    Scene* from = root->scene_;
    if (!from || from == survivors_.get()) return;
    std::vector<SceneObject*> subtree;
    root->ForEachInSubtree([&](SceneObject& o) { subtree.push_back(&o); });
    for (SceneObject* o : subtree) survivors_->Adopt(from->Release(o));
    survivors_->AddRoot(root);
    // Components from a live scene are already registered. Those from a scene not yet live are
    // not, so they are registered and woken here.
    if (!from->live()) MakeLive(*survivors_);
}

SceneObject* Engine::Instantiate(SceneObject& original, SceneObject* parent) {
    return Instantiate(original, original.node().position(), original.node().rotation(), parent);
}

SceneObject* Engine::Instantiate(SceneObject& original, glm::vec3 position, glm::quat rotation, SceneObject* parent) {
    // A copy of a surviving object is an ordinary object of the active scene, unless it is placed
    // under a surviving parent.
    // A template's copy (its original lives in a scene that is never live) goes there too.
    Scene* target = parent ? parent->scene() : original.scene();
    if (!target || (!parent && (target == survivors_.get() || !target->live())))
        target = activeScene() ? activeScene() : &EnsureActiveScene();
    auto copy = CopyObjectTree(*this, original);
    // A failed copy is logged and gives null, which callers have to expect.
    if (!copy.ok()) {
        log_.Write("Instantiate " + original.name + ": " + copy.error());
        return nullptr;
    }
    return PlaceCopy(*this, **copy, *target, parent, position, rotation);
}

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    out.reserve(loaded_.size() + 1);
    for (auto it = loaded_.rbegin(); it != loaded_.rend(); ++it) out.push_back(it->get());
    out.push_back(survivors_.get());
    return out;
}

Scene* Engine::activeScene() const { return loaded_.empty() ? nullptr : loaded_.front().get(); }

Scene& Engine::EnsureActiveScene() {
    if (loaded_.empty()) {
        loaded_.push_back(std::make_unique<Scene>(this, "Untitled"));
        StructureChanged();
        MakeLive(*loaded_.back());
    }
    return *loaded_.front();
}

void Engine::AddScene(std::unique_ptr<Scene> scene) {
    loaded_.push_back(std::move(scene));
    // The structure version changes before MakeLive, because an Awake that searches would
    // otherwise get cached results without the new scene's objects.
    StructureChanged();
    MakeLive(*loaded_.back());
}

void Engine::ReplaceScenes(std::unique_ptr<Scene> next) {
    // The old scenes leave loaded_ before their handlers run, so a search made from OnDestroy
    // covers the incoming scene and the survivors, not the scenes being unloaded.
    auto old = std::move(loaded_);
    loaded_.clear();
    loaded_.push_back(std::move(next));
    StructureChanged();
    Scene* incoming = loaded_.back().get();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->RemovalsBegin();
    for (auto& s : old) RemoveScene(*s);
    old.clear();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->RemovalsEnd();
    MakeLive(*incoming);
}

SceneObject* Engine::FindPath(std::string_view path) const {
    for (Scene* s : loadedScenes())
        if (SceneObject* o = s->Find(path)) return o;
    return nullptr;
}

SceneObject* Engine::FindActive(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        // Only the first object at this path is considered: if it is inactive the result is null,
        // even when a later scene has an active one there.
        SceneObject* o = FindPath(name);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    SceneObject* found = nullptr;
    for (Scene* s : loadedScenes()) {
        for (SceneObject* r : s->roots()) {
            r->ForEachInSubtree([&](SceneObject& o) {
                // The subtree walk runs to its end, so testing found keeps the first match from
                // being overwritten.
                if (!found && o.name == name && o.activeInHierarchy()) found = &o;
            });
            if (found) return found;
        }
    }
    return nullptr;
}

std::vector<SceneObject*> Engine::FindActiveWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (Scene* s : loadedScenes())
        for (SceneObject* r : s->roots())
            r->ForEachInSubtree([&](SceneObject& o) {
                if (o.tag == tag && o.activeInHierarchy()) out.push_back(&o);
            });
    return out;
}

}  // namespace gw
