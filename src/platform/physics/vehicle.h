#pragma once
// A drivable vehicle on the Rigidbody of its own object (the chassis), driven every physics step by
// the driver input last handed to it as plain numbers (SetDriverInput), by whoever reads the
// driver's controls. Wheels are ray-cast suspensions (Bullet's raycast vehicle with a
// ray caster of ours that skips triggers and the chassis itself, so the wheels keep the ground
// inside trigger volumes). They come from `wheels` (nodes where the wheel centres sit at rest) or,
// with none listed, four are placed at the corners of the underside of the chassis's colliders.
//
// Wheeled: throttle drives the motor wheels, steer turns the steering wheels (positive: the
// vehicle turns right, whether it steers with its front wheels or, like a forklift, its rear ones),
// and each steering wheel's node turns about its local y to the wheel's steering angle.
// Tracked (skid steer): left side = throttle + steer, right side = throttle - steer; the hull
// turns on the spot at up to turnRate. Motor and brake forces default to values scaled by the
// chassis mass, and the suspension carries any mass (tuned for 5 to 40 t machines as for cars).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/physics/world.h"
#include "platform/core/ref.h"
#include "platform/core/type_builder.h"

class btRaycastVehicle;

namespace gw {

class Node;
class Rigidbody;
class VehicleRaycaster;

enum class VehicleMode { Wheeled, Tracked };

struct VehicleWheel {
    Ref<Node> node;  // the wheel centre at rest
    bool steering = false;
    bool motor = true;
    static void Register(TypeBuilder<VehicleWheel>& t);
};

class Vehicle : public Component, public PhysicsStepListener {
public:
    float maxSpeed = 10;  // m/s
    VehicleMode mode = VehicleMode::Wheeled;
    float motorForce = 0;     // N at full throttle, all motor wheels together; 0: 4 N per kg
    float brakeForce = 0;     // N; 0: 8 N per kg
    float maxSteerAngle = 30;  // degrees, wheeled
    float turnRate = 30;       // degrees per second at full steer, tracked
    float wheelRadius = 0.4f;
    float suspensionRestLength = 0.3f;
    float suspensionStiffness = 30;  // per kg of chassis: the weight sinks it by g / (wheels * this)
    float suspensionDamping = 5;
    float grip = 2;  // tyre friction coefficient
    int groundLayers = -1;  // layer mask of what the wheels stand on
    bool controlled = true;  // false: the driver input is ignored, the vehicle brakes to a stop
    std::vector<VehicleWheel> wheels;
    float currentSpeed = 0;  // m/s, unsigned; written every step

    Vehicle();
    ~Vehicle() override;
    // The vehicle's level-data fields, for the component types built on it.
    template <class T>
    static void Register(TypeBuilder<T>& t);

    // Throttle and steer in [-1, 1] (clamped) for the coming physics steps, until set again.
    void SetDriverInput(float throttle, float steer) {
        driverThrottle_ = throttle;
        driverSteer_ = steer;
    }

    // Signed speed along the chassis's forward (+z), m/s.
    float speed() const;
    float throttle() const { return throttle_; }
    float steer() const { return steer_; }
    int wheelCount() const;
    bool wheelOnGround(int i) const;
    glm::vec3 wheelPosition(int i) const;

    void OnEnable() override;
    void OnDisable() override;
    void BeforeSimulate(float dt) override;

private:
    bool Build();
    void Drop();
    void Drive(float dt);
    btRaycastVehicle* vehicle() const;

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<VehicleRaycaster> raycaster_;
    int action_ = 0;
    const void* builtChassis_ = nullptr;
    std::vector<bool> leftSide_;
    std::vector<bool> motorWheel_;
    std::vector<bool> rearWheel_;  // behind the chassis's middle: steers the other way
    std::vector<Ref<Node>> steeredNodes_;  // per wheel: its node when it steers
    float driverThrottle_ = 0, driverSteer_ = 0;
    float throttle_ = 0, steer_ = 0;  // what the last step drove with
    float yawRate_ = 0;  // tracked: the hull's turn the tracks are driving, rad/s
};

template <class T>
void Vehicle::Register(TypeBuilder<T>& t) {
    t.Field("maxSpeed", &Vehicle::maxSpeed);
    t.Field("mode", &Vehicle::mode);
    t.Field("motorForce", &Vehicle::motorForce);
    t.Field("brakeForce", &Vehicle::brakeForce);
    t.Field("maxSteerAngle", &Vehicle::maxSteerAngle);
    t.Field("turnRate", &Vehicle::turnRate);
    t.Field("wheelRadius", &Vehicle::wheelRadius);
    t.Field("suspensionRestLength", &Vehicle::suspensionRestLength);
    t.Field("suspensionStiffness", &Vehicle::suspensionStiffness);
    t.Field("suspensionDamping", &Vehicle::suspensionDamping);
    t.Field("grip", &Vehicle::grip);
    t.Field("groundLayers", &Vehicle::groundLayers);
    t.Field("controlled", &Vehicle::controlled);
    t.Field("wheels", &Vehicle::wheels);
    t.Field("currentSpeed", &Vehicle::currentSpeed);
}

}  // namespace gw

GW_ENUM_NAMES(gw::VehicleMode, "Wheeled", "Tracked");
