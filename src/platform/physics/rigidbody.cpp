/*
 * Connects the component to its Bullet body, which PhysicsWorld adds on enable and removes on
 * disable or destruction. Velocity, force and sleep calls fetch the body through Ready(), which
 * also brings it up to date with the fields; without a body, reads give zero or false and writes
 * do nothing. Velocity and force writes also skip kinematic bodies, and those that go through wake
 * the body. MovePosition and MoveRotation bypass Bullet and write to the node.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/engine.h"
#include "platform/physics/internal/records.h"
#include "platform/physics/world.h"

namespace gw {

// No value means the component is inactive; a zero shift means it is drawn where its node is. With
// steps at x = 0 and x = 1, the node at 1 and alpha 0.25, the shift is 0.25 - 1 = -0.75.
std::optional<glm::vec3> Rigidbody::DrawnShift(float alpha) const {
    if (!isActiveAndEnabled()) return std::nullopt;
    if (!interpolate || isKinematic || !inWorld()) return glm::vec3(0.0f);
    return InterpolatedPosition(alpha) - node().position();
}


// The Bullet body, built and with the fields as they are now (so that a force right after
// AddComponent and a change of mass sees that mass).
btRigidBody* Rigidbody::Ready() const { return record_ ? world_->ReadyBody(*record_) : nullptr; }

Rigidbody::~Rigidbody() {
    if (world_) world_->RemoveBody(*this, true);
}

void Rigidbody::Register(TypeBuilder<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::mass);
    t.Field("isKinematic", &Rigidbody::isKinematic);
    t.Field("useGravity", &Rigidbody::useGravity);
    t.Field("interpolate", &Rigidbody::interpolate);
    t.Field("drag", &Rigidbody::drag);
    t.Field("angularDrag", &Rigidbody::angularDrag);
    t.Field("constraints", &Rigidbody::constraints);
    t.Field("sleepThreshold", &Rigidbody::sleepThreshold);
    t.Op("WakeUp", &Rigidbody::WakeUp);
    t.Op("Sleep", &Rigidbody::Sleep);
}

void Rigidbody::OnEnable() { engine().System<PhysicsWorld>().AddBody(*this); }

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(*this, false);
}

glm::vec3 Rigidbody::velocity() const {
    btRigidBody* b = Ready();
    return b ? ToGlm(b->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(glm::vec3 v) {
    if (btRigidBody* b = Ready(); b && !isKinematic) {
        b->setLinearVelocity(ToBt(v));
        // Setting a velocity does not wake a sleeping Bullet body, so without this the new value
        // would have no effect until something else woke it.
        b->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    btRigidBody* b = Ready();
    return b ? ToGlm(b->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(glm::vec3 w) {
    if (btRigidBody* b = Ready(); b && !isKinematic) {
        b->setAngularVelocity(ToBt(w));
        b->activate(true);
    }
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    btRigidBody* b = Ready();
    if (!b || isKinematic) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(f); break;
        // Bullet divides the force by the mass again: an acceleration of 3 on a mass of 4 is
        // applied as force 12. record_ is non-null here because Ready() returned a body.
        case ForceMode::Acceleration: b->applyCentralForce(f * record_->applied.mass); break;
        case ForceMode::Impulse: b->applyCentralImpulse(f); break;
        // setLinearVelocity ignores the linear factor, so it is multiplied in here to keep frozen
        // axes still; the force and impulse calls apply it themselves.
        case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor()); break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
    btRigidBody* b = Ready();
    if (!b || isKinematic) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: b->applyTorque(t); break;
        case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
        case ForceMode::Acceleration:
            // An angular acceleration: scale by the inertia, in world axes.
            b->applyTorque(b->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor()); break;
    }
    b->activate(true);
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    btRigidBody* b = Ready();
    if (!b || isKinematic) return;
    btVector3 f = ToBt(force);
    // The lever arm from the centre of mass, in world axes; a force whose line misses the centre
    // also turns the body.
    const btVector3 rel = ToBt(worldPoint) - b->getCenterOfMassPosition();
    // Scaled by mass alone, so the linear part is exact while the turning still depends on the
    // inertia. A velocity change of 3 on mass 2 becomes an impulse of 6.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= record_->applied.mass;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) b->applyForce(f, rel);
    else b->applyImpulse(f, rel);
    b->activate(true);
}

void Rigidbody::MovePosition(glm::vec3 position) { node().SetPosition(position); }

void Rigidbody::MoveRotation(glm::quat rotation) { node().SetRotation(rotation); }

void Rigidbody::WakeUp() {
    if (btRigidBody* b = Ready()) b->activate(true);
}

void Rigidbody::Sleep() {
    btRigidBody* b = Ready();
    // Bullet's setActivationState leaves a body in DISABLE_DEACTIVATION as it is, so returning
    // early avoids stopping a body that would stay awake.
    if (!b || b->getActivationState() == DISABLE_DEACTIVATION) return;
    // Cleared so that the body does not resume its old motion when woken.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::isSleeping() const {
    btRigidBody* b = Ready();
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

glm::vec3 Rigidbody::InterpolatedPosition(float alpha) const {
    if (!record_) return node().position();
    return record_->previousPosition + (record_->lastPosition - record_->previousPosition) * alpha;
}

GW_REGISTER_COMPONENT(Rigidbody)

}  // namespace gw
