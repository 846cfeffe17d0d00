#pragma once
// A simulated body. Its shape is made of the colliders on its object and below it (down to any
// nested Rigidbody). Dynamic bodies write their pose to the node after every physics step; a pose
// written to the node by game code teleports the body at the next step. Kinematic bodies follow
// their node (moves, so they push what they touch). The fields are read again every step.
//
// The centre of mass is the node's origin. Angular quantities are in radians.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"
#include "platform/core/drawn_shapes.h"
#include "platform/core/enum_names.h"
#include "platform/core/type_builder.h"

class btRigidBody;

namespace gw {

class PhysicsWorld;
struct BodyRecord;

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

// Bits of Rigidbody::constraints (the values authored data uses).
namespace RigidbodyConstraints {
inline constexpr int FreezePositionX = 2, FreezePositionY = 4, FreezePositionZ = 8;
inline constexpr int FreezeRotationX = 16, FreezeRotationY = 32, FreezeRotationZ = 64;
inline constexpr int FreezePosition = 14, FreezeRotation = 112, FreezeAll = 126;
}  // namespace RigidbodyConstraints

class Rigidbody : public Component, public DrawnPoseSource {
public:
    float mass = 1;
    bool isKinematic = false;
    bool useGravity = true;
    // Drawing between steps; with one physics step per frame it changes nothing.
    bool interpolate = false;
    float drag = 0;             // per second; 1 halves the speed in about 0.7 s
    float angularDrag = 0.05f;
    int constraints = 0;        // RigidbodyConstraints bits
    // Speed (m/s, and rad/s turning) below which the body may fall asleep. A body that has not
    // gone anywhere for a while sleeps as well, unless a rope or another joint holds it.
    float sleepThreshold = 0.1f;

    ~Rigidbody() override;
    static void Register(TypeBuilder<Rigidbody>& t);

    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 v);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(glm::vec3 w);
    // Force and Acceleration act over the next step; Impulse and VelocityChange at once.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
    // Moves the node now. For a kinematic body this is a move (what it touches is pushed along
    // at the next step); for a dynamic body it is a teleport.
    void MovePosition(glm::vec3 position);
    void MoveRotation(glm::quat rotation);
    void WakeUp();
    void Sleep();
    bool isSleeping() const;
    bool inWorld() const { return record_ != nullptr; }
    // The pose of the previous and the last step, for drawing with `interpolate`: alpha 0 is the
    // previous step, 1 the last.
    glm::vec3 InterpolatedPosition(float alpha) const;
    // With `interpolate` on a dynamic body in the world: where InterpolatedPosition is from the node.
    std::optional<glm::vec3> DrawnShift(float alpha) const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    btRigidBody* Ready() const;
    PhysicsWorld* world_ = nullptr;
    BodyRecord* record_ = nullptr;
};

}  // namespace gw

GW_ENUM_NAMES(gw::ForceMode, "Force", "Impulse", "VelocityChange", "Acceleration");
