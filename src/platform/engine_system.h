#pragma once
// A subsystem that the engine drives from its loop (physics, audio, rendering). Systems are created
// on first use with Engine::System<T>() and live as long as the engine.
namespace gw {

class SceneObject;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After the components' FixedUpdate handlers of one physics step.
    virtual void PhysicsStep(float /*dt*/) {}
    // At the end of each frame, after destruction.
    virtual void FrameEnd() {}
    // Before an object is removed for good (its components are still there).
    virtual void ObjectRemoving(SceneObject&) {}
    // After an object's active-in-hierarchy state changed (called for each object of the subtree).
    virtual void ActiveChanged(SceneObject&) {}
};

}  // namespace gw
