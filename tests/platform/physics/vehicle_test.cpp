/*
 * Drives simulated vehicles over a flat collider and checks how they stand, accelerate, steer,
 * reverse and stop. Each run builds a fresh Yard and lets the vehicle drop and settle on its
 * springs for 100 to 150 steps; the driving tests then set input axes and step on before reading
 * speed, heading and position. An axis keeps its value until it is set again, so moving from one
 * manoeuvre to the next means clearing the old axis first. Expected values are mostly ranges,
 * because they come out of a stepped simulation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_util.h"
#include "platform/core/math.h"
#include "platform/player/vehicle_controller.h"
#include "platform/input/input.h"

namespace gw {
namespace {

using testing::kStep;

struct Yard {
    // Must stay declared before `ground`, whose initialiser calls it: members are initialised in
    // declaration order.
    Engine e;
    SceneObject& ground = e.CreateObject("Ground");
    Yard() {
        // The box is 1 thick, so centring it at -0.5 puts its top at y = 0, and heights in the
        // tests read as heights above the ground.
        ground.node().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>()->size = {400, 1, 400};
    }
    // The truck starts at 1.2, higher than the 0.9 it can rest at, so it has to fall and settle
    // before anything is measured. The wheel list is left empty, which makes the controller
    // generate four wheels from the chassis. The pointer is good only while this Yard lives.
    VehicleController* Vehicle(float mass, VehicleMode mode = VehicleMode::Wheeled, glm::vec3 size = {2.5f, 1, 5}) {
        SceneObject& truck = e.CreateObject("Truck");
        truck.node().SetPosition({0, 1.2f, 0});
        truck.AddComponent<Rigidbody>()->mass = mass;
        truck.AddComponent<BoxCollider>()->size = size;
        auto* v = truck.AddComponent<VehicleController>();
        v->mode = mode;
        return v;
    }
    float Heading(VehicleController* v) { return v->node().eulerAngles().y; }
};

TEST(PhysicsVehicleTest, StandsOnItsWheelsFromFiveToFortyTonnes) {
    float firstHeight = 0;
    for (float mass : {5000.0f, 20000.0f, 40000.0f}) {
        SCOPED_TRACE(mass);
        // Built anew for each mass, so the previous truck is not standing on the spot.
        Yard y;
        VehicleController* v = y.Vehicle(mass);
        y.e.StepFrames(150, kStep);
        // Fatal on a mismatch, because the loop below asks for wheels 0 to 3 by index.
        ASSERT_EQ(v->wheelCount(), 4);
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(v->wheelOnGround(i));
        // The generated wheel centres sit at the chassis bottom (y - 0.5) when the springs are
        // unloaded; loaded they give way a little, never the whole 0.3 m of travel.
        const float h = v->node().position().y;
        // An unloaded wheel centre is 0.5 below the body's centre and 0.4 above the ground, which
        // gives 0.9; the loaded height must lie between 0.7 and 0.9.
        EXPECT_GT(h, 0.5f + 0.4f - 0.2f);
        EXPECT_LT(h, 0.5f + 0.4f);
        // The springs are stiff in proportion to the mass: every machine stands alike.
        if (firstHeight == 0) firstHeight = h;
        // The 5-tonne pass compares the height with itself; the two heavier ones must come within
        // 1 cm of it.
        EXPECT_NEAR(h, firstHeight, 0.01f);
        EXPECT_NEAR(v->speed(), 0, 0.01f);
        EXPECT_NEAR(v->node().eulerAngles().x, 0, 0.5f);
    }
}

TEST(PhysicsVehicleTest, AcceleratesToItsTopSpeedSteersAndReverses) {
    Yard y;
    VehicleController* v = y.Vehicle(8000);
    y.e.StepFrames(100, kStep);
    y.e.System<Input>().SetAxis("Vertical", 1);
    // 50 steps of 0.02 s make the one second that `after1s` is named for.
    y.e.StepFrames(50, kStep);
    const float after1s = v->speed();
    EXPECT_GT(after1s, 2.0f);
    EXPECT_GT(v->node().position().z, 1.0f);  // forward is +z
    EXPECT_NEAR(v->node().position().x, 0, 0.05f);
    y.e.StepFrames(400, kStep);
    EXPECT_NEAR(v->speed(), v->maxSpeed, 0.5f);
    // `speed()` is signed and `currentSpeed` is its magnitude; the reversing stage below shows the
    // difference, with one under -2 and the other over 2.
    EXPECT_NEAR(v->currentSpeed, std::abs(v->speed()), 0.05f);

    // Positive steer turns right: the heading grows and the truck drifts toward +x.
    const float x0 = v->node().position().x;
    y.e.System<Input>().SetAxis("Horizontal", 1);
    y.e.StepFrames(100, kStep);
    EXPECT_GT(v->node().position().x, x0 + 3);
    const float heading = Repeat360(y.Heading(v));
    EXPECT_GT(heading, 20.0f);
    // Wrapped to 0..360, a left turn of 20 degrees would read 340, so the upper bound catches a
    // turn the wrong way.
    EXPECT_LT(heading, 180.0f);

    y.e.System<Input>().SetAxis("Horizontal", 0);
    y.e.System<Input>().SetAxis("Vertical", -1);
    // Eight seconds, since the truck is still rolling forwards and must lose that speed before it
    // can gain any in reverse.
    y.e.StepFrames(400, kStep);
    EXPECT_LT(v->speed(), -2.0f);
    EXPECT_GT(v->currentSpeed, 2.0f);

    // No throttle: it comes to rest.
    y.e.System<Input>().SetAxis("Vertical", 0);
    y.e.StepFrames(500, kStep);
    EXPECT_NEAR(v->speed(), 0, 0.05f);
}

TEST(PhysicsVehicleTest, TrackedTurnsOnTheSpotAndDrives) {
    Yard y;
    VehicleController* v = y.Vehicle(30000, VehicleMode::Tracked, {3, 1.2f, 5});
    // Axis names other than the "Vertical" and "Horizontal" used above, so this also checks that
    // the controller reads the axes its fields name.
    v->throttleAxis = "Drive";
    v->steerAxis = "Turn";
    y.e.StepFrames(100, kStep);
    y.e.System<Input>().SetAxis("Turn", 1);
    y.e.StepFrames(100, kStep);
    EXPECT_GT(Repeat360(y.Heading(v)), 30.0f);
    EXPECT_LT(Repeat360(y.Heading(v)), 90.0f);
    // Subtracting its own height leaves the horizontal distance from the start at the origin:
    // turning may shift it by less than half a metre.
    EXPECT_LT(glm::length(v->node().position() - glm::vec3(0, v->node().position().y, 0)), 0.5f);
    y.e.System<Input>().SetAxis("Turn", 0);
    y.e.System<Input>().SetAxis("Drive", 1);
    y.e.StepFrames(200, kStep);
    // Speed is checked and not z, because after the turn the vehicle no longer faces +z.
    EXPECT_GT(v->speed(), 3.0f);
}

TEST(PhysicsVehicleTest, WheelsKeepTheGroundInsideTriggerVolumes) {
    Yard y;
    SceneObject& zone = y.e.CreateObject("Zone");
    // The zone spans y from -0.5 to 2.5, so it encloses both the ground's surface and the whole
    // truck. A wheel that took a trigger for ground would not rest at the usual height.
    zone.node().SetPosition({0, 1, 0});
    auto* box = zone.AddComponent<BoxCollider>();
    box->size = {20, 3, 20};
    box->isTrigger = true;
    VehicleController* v = y.Vehicle(10000);
    y.e.StepFrames(150, kStep);
    for (int i = 0; i < v->wheelCount(); ++i) EXPECT_TRUE(v->wheelOnGround(i));
    EXPECT_GT(v->node().position().y, 0.7f);  // on its springs, as outside (see above)
}

// A truck on wheels at listed nodes; `rearSteer` steers with the wheels behind the middle.
VehicleController* ListedWheels(Yard& y, std::initializer_list<glm::vec3> spots, bool rearSteer) {
    SceneObject& truck = y.e.CreateObject("Truck");
    truck.node().SetPosition({0, 1.5f, 0});
    truck.AddComponent<Rigidbody>()->mass = 6000;
    truck.AddComponent<BoxCollider>()->size = {2, 1, 4};
    auto* v = truck.AddComponent<VehicleController>();
    for (glm::vec3 at : spots) {
        SceneObject& w = y.e.CreateObject("Wheel");
        // Parented before it is placed, so that `at` is measured from the truck's centre.
        w.SetParent(&truck, false);
        w.node().SetLocalPosition(at);
        VehicleWheel wheel;
        auto sp = w.shared_from_this();
        // The aliasing constructor points at the node inside the object but shares the object's
        // ownership, so the node is never deleted on its own.
        wheel.node = Ref<Node>(std::shared_ptr<Node>(sp, &sp->node()));
        // +z is forward, so the sign of z tells front from rear; a wheel at exactly z = 0 would
        // steer in neither case.
        wheel.steering = rearSteer ? at.z < 0 : at.z > 0;
        wheel.motor = true;
        v->wheels.push_back(wheel);
    }
    return v;
}

TEST(PhysicsVehicleTest, WheelsFromListedNodes) {
    Yard y;
    VehicleController* v = ListedWheels(y, {{-1, -0.6f, 1.5f}, {1, -0.6f, 1.5f}, {0, -0.6f, -1.5f}}, false);
    y.e.StepFrames(150, kStep);
    ASSERT_EQ(v->wheelCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(v->wheelOnGround(i));
    // Index 2 is the third spot passed in, so the controller keeps the order of the list.
    EXPECT_NEAR(v->wheelPosition(2).z, -1.5f, 0.05f);
}

TEST(PhysicsVehicleTest, PositiveSteerTurnsRightWithFrontOrRearSteeringWheels) {
    // Rear wheels have to swing the opposite way to front ones for the same turn, so both layouts
    // must give the same heading sign.
    for (bool rearSteer : {false, true}) {
        SCOPED_TRACE(rearSteer ? "rear steering" : "front steering");
        Yard y;
        VehicleController* v = ListedWheels(
            y, {{-1, -0.6f, 1.5f}, {1, -0.6f, 1.5f}, {-1, -0.6f, -1.5f}, {1, -0.6f, -1.5f}}, rearSteer);
        y.e.StepFrames(100, kStep);
        y.e.System<Input>().SetAxis("Vertical", 1);
        y.e.System<Input>().SetAxis("Horizontal", 1);
        y.e.StepFrames(150, kStep);
        EXPECT_GT(v->node().position().x, 0.5f) << "it drove off to the right";
        const float heading = Repeat360(y.Heading(v));
        EXPECT_GT(heading, 10.0f) << "turned right";
        EXPECT_LT(heading, 180.0f);
    }
}

}  // namespace
}  // namespace gw
