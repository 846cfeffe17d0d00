#pragma once
// A tower crane with a slewing top, a trolley running between two stops on the jib and a hoist
// rope. Controls are read once per frame and compared exactly with -1 and +1 ("MCLR" slews,
// "MCUD" moves the trolley, the `ropecontroll` axis changes the rope target, "Vertical" only
// starts the hoist sound); anything else, a partial deflection included, counts as released.
//
// What callers may rely on:
// - Slewing and trolley travel have inertia: a held control accelerates the speed by the
//   acceleration × frame time, the speed is capped, and a released control multiplies it by the
//   damping factor once per frame (not scaled by time). "MCLR" +1 slews toward negative angles.
// - The trolley's position runs from 0 (in-stop) to 1 (out-stop) at a tenth of the trolley
//   acceleration and limit; reaching either end stops it dead. It is placed between the stops'
//   current world positions every frame.
// - Rope axis -1 hauls in at RopeExtensionSpeed - RopeShortenSpeed, +1 pays out at
//   RopeExtensionSpeed. Every physics step the target is clamped to [0, the rope's length] and
//   handed to the rope, also while `enable` is false; without a rope it is neither clamped nor used.
// - While `enable` is false the frame work stops entirely: speeds and position freeze, no sound.
// - The three sound sources are added before the first frame (rope, crane, trolley); they are
//   started when idle and a control is held, and never stopped here.
// - 0.1 s after start the trolley node is put on the in-stop and 0.6 s after start
//   "setting rope pos" is logged once.
#include <string>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace gw {

template <class T>
class TypeBuilder;
class AudioSource;
class Rope;

class CraneControl_QR2 : public Component {
public:
    Ref<Node> craneRotationObject;
    Ref<Node> trollyObject;
    Ref<Node> trollyInStop;
    Ref<Node> trollyOutStop;
    float rotationVelocity = 0;
    float rotationAccel = 3;
    float maxRotationVelocity = 7;
    float rotationDampening = 0.985f;
    float trollyVelocity = 0;
    float trollyAccel = 3;
    float maxTrollyVelocity = 7;
    float trollyDampening = 0.985f;
    float trollyPosition = 0.5f;
    Asset clipRope;
    Asset clipCrane;
    Asset clipTrolly;
    Ref<AudioSource> srcRope;
    Ref<AudioSource> srcCrane;
    Ref<AudioSource> srcTrolly;
    bool enable = true;
    int StateRope = 0;
    std::string ropecontroll;
    Ref<gw::Rope> Rope;
    float RopeExtensionSpeed = 0;
    float RopeShortenSpeed = 0;
    float m_fRopeExtension = 0;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    static void Register(TypeBuilder<CraneControl_QR2>& t);

private:
    Sequence PlaceTrolleyAtStart();
    void Slew(float dt);
    void MoveTrolley(float dt);
};

}  // namespace gw
