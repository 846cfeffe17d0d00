#pragma once
// The player's vehicle: a Vehicle (platform/physics/vehicle.h) whose driver input is read, every
// physics step just before the vehicle drives, from the input axes named by throttleAxis and
// steerAxis.
#include <string>

#include "platform/physics/vehicle.h"

namespace gw {

class VehicleController : public Vehicle {
public:
    std::string throttleAxis = "Vertical";
    std::string steerAxis = "Horizontal";

    static void Register(TypeBuilder<VehicleController>& t);

    void BeforeSimulate(float dt) override;
};

}  // namespace gw
