/*
 * Turns a rigid body into a Bullet raycast vehicle, wheeled or tracked. Enabling only registers
 * with the physics world; BeforeSimulate then builds the Bullet action when it is absent or the
 * chassis body has changed, and goes on to apply driver input. Wheel rays go through the engine's
 * own raycast, so layers and triggers are respected. The per-wheel lists filled during the build
 * share Bullet's wheel index, so they must be rebuilt together with the action.
 */
#include "platform/physics/vehicle.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/physics/internal/records.h"
#include "platform/physics/rigidbody.h"

namespace gw {

namespace {
// Used only to size the suspension force cap; it does not follow the world's gravity setting.
constexpr float kGravity = 9.81f;
constexpr float kTurnAcceleration = 2.0f;  // rad/s^2: how fast the tracks change the hull's turn
}  // namespace

// Bullet's default ray caster ignores collision filtering and reports no ground when the nearest
// object has no contact response (a trigger), so wheels would drop through trigger volumes.
class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(PhysicsWorld& world, const Rigidbody& chassis, LayerMask mask)
        : world_(world), chassis_(chassis), mask_(mask), ground_(0, nullptr, nullptr) {}

    // The chassis is excluded so that a ray starting inside the hull does not find the vehicle
    // itself. Bullet takes null as "no ground under this wheel". The fraction runs along the ray:
    // a hit 0.35 m down a 0.7 m ray gives 0.5.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        const glm::vec3 o = ToGlm(from), d = ToGlm(to - from);
        const float len = glm::length(d);
        auto hit = world_.Raycast(o, d, len, mask_, QueryTriggers::Ignore, &chassis_);
        if (!hit) return nullptr;
        result.m_hitPointInWorld = ToBt(hit->point);
        result.m_hitNormalInWorld = ToBt(hit->normal);
        result.m_distFraction = len > 0 ? hit->distance / len : 0;
        btRigidBody* body = hit->rigidbody ? world_.BulletBody(*hit->rigidbody) : nullptr;
        return body ? body : &ground_;  // the vehicle treats what it stands on as a body
    }

private:
    PhysicsWorld& world_;
    const Rigidbody& chassis_;
    LayerMask mask_;
    btRigidBody ground_;  // fixed: infinite mass, never in the world
};

void VehicleWheel::Register(TypeBuilder<VehicleWheel>& t) {
    t.Field("node", &VehicleWheel::node);
    t.Field("steering", &VehicleWheel::steering);
    t.Field("motor", &VehicleWheel::motor);
}

Vehicle::Vehicle() = default;

// After OnDisable world_ is null, so the removal does not run twice.
Vehicle::~Vehicle() {
    if (world_) {
        Drop();
        world_->RemoveListener(this);
    }
}

void Vehicle::OnEnable() {
    world_ = &engine().System<PhysicsWorld>();
    world_->AddListener(this);
}

void Vehicle::OnDisable() {
    if (!world_) return;
    Drop();
    world_->RemoveListener(this);
    world_ = nullptr;
}

// Looked up by id on each call instead of caching a pointer; a null result is what makes
// BeforeSimulate build again.
btRaycastVehicle* Vehicle::vehicle() const {
    return world_ ? static_cast<btRaycastVehicle*>(world_->FindAction(action_)) : nullptr;
}

// The action goes first because the Bullet vehicle holds a raw pointer to the raycaster. Clearing
// the id makes a second call harmless.
void Vehicle::Drop() {
    if (action_ && world_) world_->RemoveAction(action_);
    action_ = 0;
    builtChassis_ = nullptr;
    raycaster_.reset();
}

// Call Drop first: replacing raycaster_ would leave an existing vehicle with a dangling pointer.
// Suspension, grip, radius and the wheel list are read here and not again in Drive, so later edits
// wait for the next build.
bool Vehicle::Build() {
    auto* rb = GetComponent<Rigidbody>();
    btRigidBody* chassis = rb ? world_->BulletBody(*rb) : nullptr;
    if (!chassis || rb->isKinematic) return false;
    const float mass = std::max(rb->mass, 1e-3f);

    raycaster_ = std::make_unique<VehicleRaycaster>(*world_, *rb, LayerMask{static_cast<uint32_t>(groundLayers)});
    btRaycastVehicle::btVehicleTuning tuning;
    const float k = std::max(suspensionStiffness, 1.0f);
    tuning.m_suspensionStiffness = k;
    tuning.m_suspensionCompression = 0.6f * suspensionDamping;
    tuning.m_suspensionDamping = suspensionDamping;
    tuning.m_maxSuspensionTravelCm = suspensionRestLength * 100.0f;
    tuning.m_frictionSlip = grip;
    auto v = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster_.get());
    // Right is x, up is y, forward is z; speed() and the left and rear tests below rely on the
    // same axes.
    v->setCoordinateSystem(0, 1, 2);

    struct Spot {
        btVector3 centre;
        bool steering, motor;
    };
    std::vector<Spot> spots;
    const btTransform toLocal = chassis->getWorldTransform().inverse();
    // Entries without a node are skipped, so indices match the built wheels and not the wheels
    // field. Unsteered wheels still get an empty reference to keep the positions aligned.
    steeredNodes_.clear();
    for (const VehicleWheel& w : wheels)
        if (Node* n = w.node.get()) {
            spots.push_back({toLocal * ToBt(n->position()), w.steering, w.motor});
            steeredNodes_.push_back(w.steering ? w.node : Ref<Node>());
        }
    // With no usable nodes, four driven wheels are placed from the shape's bounds, the front pair
    // steering. Bounds of ±1, ±0.5, ±2 give x = ±1, y = -0.5, z = ±1.4. steeredNodes_ stays empty
    // in this case.
    if (spots.empty()) {
        btVector3 lo, hi;
        chassis->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        const float x = hi.x() > lo.x() ? std::max(std::abs(lo.x()), std::abs(hi.x())) : 1.0f;
        const float zf = hi.z() > lo.z() ? hi.z() * 0.7f : 1.5f, zb = hi.z() > lo.z() ? lo.z() * 0.7f : -1.5f;
        const float y = hi.y() > lo.y() ? lo.y() : 0.0f;
        for (float z : {zf, zb})
            for (float sx : {-1.0f, 1.0f}) spots.push_back({btVector3(sx * x, y, z), z > 0, true});
    }
    const btVector3 down(0, -1, 0), axle(-1, 0, 0);
    leftSide_.clear();
    motorWheel_.clear();
    rearWheel_.clear();
    for (const Spot& s : spots) {
        // The ray starts one rest length above the wheel centre: a centre at y = -0.5 with a rest
        // length of 0.3 connects at -0.2.
        const btVector3 connection = s.centre - down * suspensionRestLength;
        btWheelInfo& w = v->addWheel(connection, down, axle, suspensionRestLength, wheelRadius, tuning, s.steering);
        w.m_rollInfluence = 0.1f;
        // Bullet caps each wheel at 6 kN by default, far below what a heavy machine weighs.
        w.m_maxSuspensionForce = 4.0f * mass * kGravity;
        leftSide_.push_back(s.centre.x() < 0);
        motorWheel_.push_back(s.motor);
        rearWheel_.push_back(s.centre.z() < 0);
    }
    // Engine forces do not wake a sleeping body, and this state also keeps PhysicsWorld::Settle
    // from putting a parked vehicle to sleep.
    chassis->forceActivationState(DISABLE_DEACTIVATION);
    action_ = world_->AddAction(std::move(v), chassis);
    builtChassis_ = chassis;
    return true;
}

// Signed speed along the chassis' forward axis, negative in reverse; currentSpeed is the unsigned
// length of the whole velocity.
float Vehicle::speed() const {
    auto* rb = GetComponent<Rigidbody>();
    btRigidBody* b = rb && world_ ? world_->BulletBody(*rb) : nullptr;
    if (!b) return 0;
    return b->getLinearVelocity().dot(b->getWorldTransform().getBasis().getColumn(2));
}

int Vehicle::wheelCount() const {
    btRaycastVehicle* v = vehicle();
    return v ? v->getNumWheels() : 0;
}

bool Vehicle::wheelOnGround(int i) const {
    btRaycastVehicle* v = vehicle();
    return v && i >= 0 && i < v->getNumWheels() && v->getWheelInfo(i).m_raycastInfo.m_isInContact;
}

glm::vec3 Vehicle::wheelPosition(int i) const {
    btRaycastVehicle* v = vehicle();
    if (!v || i < 0 || i >= v->getNumWheels()) return glm::vec3(0.0f);
    return ToGlm(v->getWheelInfo(i).m_worldTransform.getOrigin());
}

void Vehicle::BeforeSimulate(float dt) {
    if (!world_) return;
    auto* rb = GetComponent<Rigidbody>();
    btRigidBody* chassis = rb ? world_->BulletBody(*rb) : nullptr;
    // A failed build is tried again on the next call, so a Rigidbody added later is picked up.
    if (!vehicle() || chassis != builtChassis_) {
        Drop();
        if (!Build()) {
            currentSpeed = 0;
            return;
        }
    }
    Drive(dt);
}

void Vehicle::Drive(float dt) {
    btRaycastVehicle& v = *vehicle();
    auto* rb = GetComponent<Rigidbody>();
    btRigidBody& chassis = *world_->BulletBody(*rb);
    if (chassis.getActivationState() != DISABLE_DEACTIVATION) chassis.forceActivationState(DISABLE_DEACTIVATION);
    const float mass = std::max(rb->mass, 1e-3f);
    // Refreshed here because the mass may change after the build; 1000 kg gives 39240 N per wheel.
    for (int i = 0; i < v.getNumWheels(); ++i) v.getWheelInfo(i).m_maxSuspensionForce = 4.0f * mass * kGravity;

    throttle_ = controlled ? std::clamp(driverThrottle_, -1.0f, 1.0f) : 0.0f;
    steer_ = controlled ? std::clamp(driverSteer_, -1.0f, 1.0f) : 0.0f;
    const float v0 = speed();
    // Zero or less selects a default that scales with mass: 1000 kg gets 4000 N of drive, about 4
    // m/s², and twice that for braking.
    const float motor = motorForce > 0 ? motorForce : 4.0f * mass;
    const float brake = brakeForce > 0 ? brakeForce : 8.0f * mass;
    int motorWheels = 0;
    for (bool m : motorWheel_) motorWheels += m;
    const float perWheel = motorWheels > 0 ? motor / static_cast<float>(motorWheels) : 0.0f;
    // Bullet's brake is the largest rolling-friction impulse of one wheel in one step.
    const float brakeImpulse = v.getNumWheels() > 0 ? brake * dt / static_cast<float>(v.getNumWheels()) : 0.0f;

    auto sideDrive = [&](float demand) {
        // Only demand in the direction of travel is cut, so braking and reversing still work at
        // the limit. The zero then takes the rolling-resistance branch below.
        if (std::abs(v0) >= maxSpeed && demand * v0 > 0) return 0.0f;  // at the limit: coast
        return demand;
    };
    bool onGround = false;
    for (int i = 0; i < v.getNumWheels(); ++i) {
        btWheelInfo& w = v.getWheelInfo(i);
        onGround = onGround || w.m_raycastInfo.m_isInContact;
        float demand = throttle_;
        // Steering adds to one side and subtracts from the other: throttle 0.8 with steer 0.5
        // gives 1.0 (clamped from 1.3) on the left and 0.3 on the right.
        if (mode == VehicleMode::Tracked) demand = std::clamp(leftSide_[static_cast<size_t>(i)] ? throttle_ + steer_ : throttle_ - steer_, -1.0f, 1.0f);
        demand = sideDrive(demand);
        // Demand against the motion brakes first; once speed falls to 0.3 m/s the engine takes
        // over, which lets the vehicle change direction.
        const bool opposing = demand * v0 < 0 && std::abs(v0) > 0.3f;
        v.applyEngineForce(motorWheel_[static_cast<size_t>(i)] && !opposing ? demand * perWheel : 0.0f, i);
        float brakeNow = 0;
        if (opposing) brakeNow = brakeImpulse;
        else if (demand == 0) brakeNow = 0.2f * brakeImpulse;  // rolling resistance: come to rest
        v.setBrake(brakeNow, i);
        // Steering wheels behind the middle (a forklift's) turn the other way for the same turn.
        const float wheelSteer = rearWheel_[static_cast<size_t>(i)] ? -steer_ : steer_;
        // Bullet's front-wheel flag holds the steering flag passed to addWheel, so a steered rear
        // wheel passes this test too.
        const float steerAngle = mode == VehicleMode::Wheeled && w.m_bIsFrontWheel ? wheelSteer * maxSteerAngle : 0.0f;
        v.setSteeringValue(steerAngle * kDegreesToRadians, i);
        // The listed node shows the steering angle, for parts that follow the steered wheels.
        if (static_cast<size_t>(i) < steeredNodes_.size())
            if (Node* n = steeredNodes_[static_cast<size_t>(i)].get()) {
                glm::vec3 e = n->localEulerAngles();
                n->SetLocalEulerAngles({e.x, steerAngle, e.z});
            }
    }
    if (mode == VehicleMode::Tracked && onGround) {
        // Tracks slew the hull: its yaw rate follows the demanded one (ramped). The wheels' side
        // grip, which would stop a skid turn, acts after each step, so the rate is set anew.
        const float want = steer_ * turnRate * kDegreesToRadians;
        // At a step of 0.02 s the rate changes by at most 0.04 rad/s, so reaching 1 rad/s takes 25
        // steps.
        yawRate_ = MoveTowards(yawRate_, want, kTurnAcceleration * dt);
        if (yawRate_ != 0 || want != 0) {
            const btVector3 up = chassis.getWorldTransform().getBasis().getColumn(1);
            const btVector3 w = chassis.getAngularVelocity();
            // Replaces only the spin about the hull's up axis, leaving pitch and roll alone: with
            // 0.3 present and 0.5 wanted, 0.2 is added.
            chassis.setAngularVelocity(w + up * (yawRate_ - w.dot(up)));
        }
    } else {
        // Off the ground the ramp is reset, so after landing the turn builds up from zero.
        yawRate_ = 0;
    }
    currentSpeed = chassis.getLinearVelocity().length();
}

}  // namespace gw
