#pragma once
// A subsystem that the engine drives from its loop (input, physics, tweens, scene loads, audio,
// rendering). Systems are created
// on first use with Engine::System<T>() and live as long as the engine.
namespace gw {

class Engine;
class SceneObject;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // At the start of each frame, before anything else runs (input edges).
    virtual void FrameBegin() {}
    // After the components' FixedUpdate handlers of one physics step.
    virtual void PhysicsStep(float /*dt*/) {}
    // After the frame's timed sequences and delayed calls, with the frame's scaled and unscaled delta.
    virtual void Tick(float /*frameDelta*/, float /*unscaledDelta*/) {}
    // After the frame's destruction (scene changes happen here).
    virtual void AfterDestruction() {}
    // At the end of each frame, after every system's AfterDestruction (drawing).
    virtual void FrameEnd() {}
    // When the engine is going away, before its scenes are torn down.
    virtual void Stopping() {}
    // Before an object is removed for good (its components are still there).
    virtual void ObjectRemoving(SceneObject&) {}
    // After an object's active-in-hierarchy state changed (called for each object of the subtree).
    virtual void ActiveChanged(SceneObject&) {}
    // Around the removal of many objects at once (scenes unloading, the engine going away): a
    // system may gather the work of each removal and do it all at the end. Calls nest.
    virtual void RemovalsBegin() {}
    virtual void RemovalsEnd() {}
};

// A system every engine starts with: for a kind that hands one system's state to another (the main
// camera's pose to audio), which nothing would otherwise create. Registered from a static
// initialiser with GW_STANDING_SYSTEM(T); created when each engine is, so it is the first system to
// see every frame hook.
bool AddStandingSystem(void (*create)(Engine&));

}  // namespace gw

// In the .cpp of T, which includes platform/core/engine.h.
#define GW_STANDING_SYSTEM(T)                                                 \
    [[maybe_unused]] static const bool gw_standing_##T = ::gw::AddStandingSystem( \
        [](::gw::Engine& engine) { engine.System<T>(); })
