/*
 * Passes two named input axes to a vehicle as its driver input. The base class's BeforeSimulate
 * runs after SetDriverInput, so a step drives on the values read in that same step.
 */
#include "platform/player/vehicle_controller.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace gw {

void VehicleController::Register(TypeBuilder<VehicleController>& t) {
    t.Field("throttleAxis", &VehicleController::throttleAxis);
    t.Field("steerAxis", &VehicleController::steerAxis);
    Vehicle::Register(t);
}

void VehicleController::BeforeSimulate(float dt) {
    const Input& in = engine().System<Input>();
    SetDriverInput(in.GetAxis(throttleAxis), in.GetAxis(steerAxis));
    Vehicle::BeforeSimulate(dt);
}

GW_REGISTER_COMPONENT(VehicleController)

}  // namespace gw
