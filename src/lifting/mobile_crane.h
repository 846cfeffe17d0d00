#pragma once
// A truck crane: slewing superstructure (`body`, local y), luffing boom (`lBow`, local x), a
// two-section telescope (`arm2`, `arm3`, local z) and a hoist rope, driven every physics step from
// analog axes by fixed steps that are scaled by the deflection, not by time.
//
// What callers may rely on:
// - Body and boom use the analog step drive on their signed angle (a limit is tested before the
//   step, so a joint may end up to one step past it and then stops there).
// - The telescope extends toward smaller local z (`ArmEx` < 0), down to `maxArmEx`, and retracts
//   toward `minArmEx`. It is an overflow chain: `arm2` runs out fully before `arm3` moves, and
//   `arm3` comes back fully before `arm2`.
// - A positive rope axis pays out at RopeExtensionSpeed, a negative one hauls in at
//   RopeExtensionSpeed - RopeShortenSpeed; the target is clamped to [0, the rope's length] and
//   re-applied every step. Without `Rope` there is no hoist.
// - `projector` is put on `position`'s world position each step while `position` is set.
// - The vehicle under the crane is driven by the VehicleController on the same object; the crane
//   only looks it up.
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
class SceneObject;
class VehicleController;

class MobileCrane : public Component {
public:
    Ref<Node> body;
    Ref<Node> lBow;
    Ref<Node> arm2;
    Ref<Node> arm3;
    float minBody = 0, maxBody = 0;
    float minLBow = 0, maxLBow = 0;
    float maxArmEx = 0;
    float minArmEx = 0;
    float StateBody = 0;
    float StateLBow = 0;
    float StateArm = 0;
    float StateRope = 0;
    Ref<Node> position;
    Ref<Node> projector;
    std::string bodycontroll;
    std::string LBowRotation;
    std::string ropecontroll;
    std::string ArmEx;
    Ref<gw::Rope> Rope;
    float RopeExtensionSpeed = 0;
    float RopeShortenSpeed = 0;
    glm::vec3 speedY{0, 0.4f, 0};
    glm::vec3 speedX{0.4f, 0, 0};
    glm::vec3 armspeed{0, 0, 0.01f};
    float angle = 0;
    float m_fRopeExtension = 0;
    // Level data without behaviour.
    Ref<SceneObject> rope;
    float maxrod = 0, minrod = 0, currentsize = 0, taj = 0;
    Asset bodyClip;
    Ref<AudioSource> audBody;

    void Start() override;
    void FixedUpdate() override;
    VehicleController* car() const { return car_.get(); }
    static void Register(TypeBuilder<MobileCrane>& t);

private:
    Ref<VehicleController> car_;
};

}  // namespace gw
