#pragma once
// The tracked digging excavator. Each physics step it steps the upper structure (local y), boom,
// arm and bucket (local z) one fixed step from the four integer inputs StateBody … StateHand, which
// it never reads from the rig itself: level data feed them (an AxisToField per input, listed before
// this component so that the step sees the reading of the same step).
//
// The bucket's signed angle before a step decides the bucket cycle: moving towards minHand below
// 60 degrees is scooping (pickNow), moving towards maxHand above 60 is tipping (dropNow), and a
// tipping step while inside the dump place "Thrower" with a load drops it. What a pick does depends
// on the saved level: level 2 consumes the sand piece, level 4 leaves it in place, other levels show
// no sand. A scooping bucket that bumps into a "PickAble" body takes it into pickObjectsParent.
// Whatever else the scooping bucket stays in counts as its load, but for the dump place itself.
//
// Each frame the two track renderers scroll with game time while the vehicle controller on this
// object reports a speed (unsigned, m/s) of 1 or more. Every physics step with the machine at or
// below world y = -114.59 asks the scene's GameManager for GameOver (it ignores repeats).
//
// Missing optional references (joints, renderers, the sand objects, the holder, the vehicle
// controller, the GameManager) are skipped.
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class MeshRenderer;

class ExcavatorControlComplex : public Component {
public:
    static constexpr float kScoopAngle = 60;       // signed bucket angle between scooping and tipping
    static constexpr float kFallHeight = -114.59f;  // world y at and below which the level is lost

    Ref<Node> body;
    Ref<Node> lBow;
    Ref<Node> arm;
    Ref<Node> hand;
    float minBody = 0, maxBody = 0;
    float minLBow = 0, maxLBow = 0;
    float minArm = 0, maxArm = 0;
    float minHand = 0, maxHand = 0;
    int StateBody = 0;
    int StateLBow = 0;
    int StateArm = 0;
    int StateHand = 0;
    Ref<MeshRenderer> chainRigh;
    Ref<MeshRenderer> chainLeft;
    float moveSpeed = 0;  // texture units per second of game time
    Ref<SceneObject> operatingControls;
    Ref<SceneObject> sandInhand;
    Ref<SceneObject> pickObjectsParent;
    // Template of the sand burst. It may be kept inactive in the scene; its copies are shown.
    Ref<SceneObject> sandParticles;

    bool pickNow = false;
    bool dropNow = false;
    bool picked = false;
    bool throwNow = false;
    float angle = 0;
    Ref<SceneObject> pickObject;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    static void Register(TypeBuilder<ExcavatorControlComplex>& t);

private:
    void DriveBucket();
    void Drop();
    // A copy of the sand burst at `position`, removed 3 s later.
    void Burst(glm::vec3 position);
};

}  // namespace gw
