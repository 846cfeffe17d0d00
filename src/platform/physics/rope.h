#pragma once
// A hoist rope from this component's node (its top) down to a hook body. The rope is one distance
// limit, not a chain of bodies: the hook may swing and rise (the rope goes slack) but never get
// further from the top than the current extension. The top is the node's position, carried by
// the nearest Rigidbody up the node's parents if there is one (the hook then pulls on it), else
// fixed in the world wherever the node is at each step. While the rope pays out, a hook hanging on
// it goes down with it at the rope's rate (also from a top on a vehicle, whose suspension moves it).
//
// The extension is driven to its target at no more than `speed` per second, without overshoot,
// and always stays within [minLength, length]. With an `acceleration`, the winch also starts and
// stops that smoothly (it slows down in time to stop on the target), so the hook is not jerked. Until a target is set the rope keeps the length
// it found between top and hook when it was first built.
#include "platform/core/component.h"
#include "platform/core/drawn_shapes.h"
#include "platform/core/enum_names.h"
#include "platform/physics/world.h"
#include "platform/core/ref.h"
#include "platform/core/type_builder.h"

namespace gw {

class Rigidbody;

// How Extend's argument is read: a length, or degrees of the drum turned (coilRadius).
enum class RopeMode { Linear, Coil };

class Rope : public Component, public PhysicsStepListener, public ShapeSource {
public:
    float length = 10;      // the most the rope can be paid out
    float minLength = 0.5f;
    float speed = 5;        // largest change of the extension per second
    float acceleration = 0;  // largest change of that rate per second; 0: none (instant)
    Ref<Rigidbody> hook;
    RopeMode mode = RopeMode::Linear;
    float coilRadius = 0.25f;

    ~Rope() override;
    static void Register(TypeBuilder<Rope>& t);

    float extension() const { return extension_; }
    float target() const { return target_; }
    void SetTarget(float extension);
    // Moves the target by a signed amount from the current extension (a length, or in Coil mode
    // degrees of the drum).
    void Extend(float amount);
    // The rope's top and where its end is now (top minus extension along the rope toward the hook).
    glm::vec3 topPosition() const;
    glm::vec3 endPosition() const;
    bool attached() const { return constraint_ != 0; }

    void OnEnable() override;
    void OnDisable() override;
    void BeforeSimulate(float dt) override;
    // With a hook: steel wire from the top to the hook.
    void AddShapes(DrawnShapes& out) const override;

private:
    bool Build();
    void Drop();
    float Clamp(float v) const;

    PhysicsWorld* world_ = nullptr;
    int constraint_ = 0;
    const void* builtHook_ = nullptr;
    const void* builtAnchor_ = nullptr;
    float extension_ = 0;
    float target_ = 0;
    float rate_ = 0;  // signed change of the extension per second, last step
    bool hasLength_ = false;  // extension taken from the scene, or set
    bool targetSet_ = false;
    glm::vec3 ropeDirection_{0, -1, 0};  // from the top toward the hook, last step
};

}  // namespace gw

GW_ENUM_NAMES(gw::RopeMode, "Linear", "Coil");
