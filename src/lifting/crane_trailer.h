#pragma once
// A crane on a trailer: slewing superstructure (`body`, local y), a three-section telescope
// (`arm1`..`arm3`, local z) and a hoist rope whose top node `rope` is kept on `ropefollow`. Driven
// every physics step from analog axes by fixed steps scaled by the deflection, not by time.
//
// What callers may rely on:
// - The body uses the analog step drive on its signed y angle, as the truck crane's does.
// - The telescope extends toward larger local z (`ArmEx` < 0) up to `maxArmEx` and retracts
//   toward `minArmEx`, one section at a time: out in the order arm1, arm2, arm3, in the order
//   arm3, arm2, arm1. A section may stop up to one step past its limit.
// - The hoist is the truck crane's (positive pays out, negative hauls in at
//   RopeExtensionSpeed - RopeShortenSpeed, clamped to [0, the rope's length]). Without `Rope`
//   neither the hoist nor the rope-follow step runs.
// - The vehicle is driven by the VehicleController on the same object; the crane only looks it up.
#include <string>

#include <glm/glm.hpp>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class AudioSource;
class Rope;
class VehicleController;

class CraneTrailer : public Component {
public:
    Ref<Node> body;
    Ref<Node> arm1;
    Ref<Node> arm2;
    Ref<Node> arm3;
    float minBody = 0, maxBody = 0;
    float maxArmEx = 0;
    float minArmEx = 0;
    float StateBody = 0;
    float StateRope = 0;
    float StateArm = 0;
    std::string bodycontroll;
    std::string ropecontroll;
    std::string ArmEx;
    Ref<gw::Rope> Rope;
    float RopeExtensionSpeed = 0;
    float RopeShortenSpeed = 0;
    glm::vec3 speedY{0, 0.4f, 0};
    glm::vec3 armspeed{0, 0, 0.01f};
    float angle = 0;
    float m_fRopeExtension = 0;
    Ref<Node> ropefollow;
    Ref<Node> rope;
    // Level data without behaviour.
    glm::vec3 speedX{0.4f, 0, 0};
    Asset bodyClip;
    Ref<AudioSource> audBody;

    void Start() override;
    void FixedUpdate() override;
    VehicleController* car() const { return car_.get(); }
    static void Register(TypeBuilder<CraneTrailer>& t);

private:
    Ref<VehicleController> car_;
};

}  // namespace gw
