/*
 * Steps four joints from integer inputs and runs a load cycle on flags shared by the physics step
 * and the contact handlers. A bucket step sets `pickNow` or `dropNow`; the stay and collision
 * handlers turn a scoop into a load by setting `picked`, and the trigger handlers keep `throwNow`
 * true inside the dump place. A tipping step then ends the load through Drop. The saved level is
 * read again at each decision.
 */
#include "machines/excavator_control_complex.h"

#include "flow/game_manager.h"
#include "flow/preferences.h"
#include "machines/joint_drive.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/physics/rigidbody.h"
#include "platform/core/type_builder.h"
#include "platform/player/vehicle_controller.h"

namespace gw {

namespace {
using euler::kY;
using euler::kZ;
// Degrees per physics step, not per second: with a 0.02 s step, 0.8 would turn the body 40 degrees
// a second, so changing the fixed step changes the machine's speed.
const glm::vec3 kBodyStep{0, 0.8f, 0};
const glm::vec3 kLBowStep{0, 0, 0.6f};
const glm::vec3 kArmStep{0, 0, 0.4f};
const glm::vec3 kHandStep{0, 0, 2};
constexpr float kBurstLifetime = 3;

int SavedLevel() { return Preferences::Instance()->Level(); }

// Only -1 and +1 drive a joint.
bool Drives(int input) { return input == 1 || input == -1; }
}  // namespace

// An AxisToField finds the four State inputs by these strings, so renaming one here without the
// level data cuts that control off.
void ExcavatorControlComplex::Register(TypeBuilder<ExcavatorControlComplex>& t) {
    t.Field("body", &ExcavatorControlComplex::body);
    t.Field("lBow", &ExcavatorControlComplex::lBow);
    t.Field("arm", &ExcavatorControlComplex::arm);
    t.Field("hand", &ExcavatorControlComplex::hand);
    t.Field("minBody", &ExcavatorControlComplex::minBody);
    t.Field("maxBody", &ExcavatorControlComplex::maxBody);
    t.Field("minLBow", &ExcavatorControlComplex::minLBow);
    t.Field("maxLBow", &ExcavatorControlComplex::maxLBow);
    t.Field("minArm", &ExcavatorControlComplex::minArm);
    t.Field("maxArm", &ExcavatorControlComplex::maxArm);
    t.Field("minHand", &ExcavatorControlComplex::minHand);
    t.Field("maxHand", &ExcavatorControlComplex::maxHand);
    t.Field("StateBody", &ExcavatorControlComplex::StateBody);
    t.Field("StateLBow", &ExcavatorControlComplex::StateLBow);
    t.Field("StateArm", &ExcavatorControlComplex::StateArm);
    t.Field("StateHand", &ExcavatorControlComplex::StateHand);
    t.Field("chainRigh", &ExcavatorControlComplex::chainRigh);
    t.Field("chainLeft", &ExcavatorControlComplex::chainLeft);
    t.Field("moveSpeed", &ExcavatorControlComplex::moveSpeed);
    t.Field("operatingControls", &ExcavatorControlComplex::operatingControls);
    t.Field("sandInhand", &ExcavatorControlComplex::sandInhand);
    t.Field("pickObjectsParent", &ExcavatorControlComplex::pickObjectsParent);
    t.Field("sandParticles", &ExcavatorControlComplex::sandParticles);
    t.Field("pickNow", &ExcavatorControlComplex::pickNow);
    t.Field("dropNow", &ExcavatorControlComplex::dropNow);
    t.Field("picked", &ExcavatorControlComplex::picked);
    t.Field("throwNow", &ExcavatorControlComplex::throwNow);
    t.Field("angle", &ExcavatorControlComplex::angle);
    t.Field("pickObject", &ExcavatorControlComplex::pickObject);
}
GW_REGISTER_COMPONENT(ExcavatorControlComplex)

void ExcavatorControlComplex::Start() {
    // Level 4 is played without the machine's own on-screen controls.
    if (SceneObject* controls = operatingControls.get()) controls->SetActive(SavedLevel() != 4);
}

void ExcavatorControlComplex::Update() {
    // The unsigned speed: the tracks scroll when reversing too. Standing tracks keep their offset.
    VehicleController* vehicle = GetComponent<VehicleController>();
    if (!vehicle || vehicle->currentSpeed < 1.0f) return;
    // The offset comes from total game time, not from distance driven. With moveSpeed 0.5 it is 5
    // at 10 s; after standing until 14 s the tracks resume at 7.
    glm::vec2 offset(static_cast<float>(engine().time().time) * moveSpeed, 0.0f);
    if (MeshRenderer* r = chainRigh.get()) r->material().SetTextureOffset(Material::kMainTexture, offset);
    if (MeshRenderer* l = chainLeft.get()) l->material().SetTextureOffset(Material::kMainTexture, offset);
}

void ExcavatorControlComplex::FixedUpdate() {
    if (node().position().y <= kFallHeight)
        if (GameManager* gm = engine().FindObjectOfType<GameManager>()) gm->GameOver();

    // The limit is tested before the step, so a joint can pass it by less than one step: a boom at
    // 44.9 with maximum 45 goes to 45.5 and is then refused until the input reverses.
    if (Node* b = body.get(); b && Drives(StateBody))
        JointDrive::StepDrive(*b, kY, minBody, maxBody, kBodyStep, StateBody, angle);
    if (Node* l = lBow.get(); l && Drives(StateLBow))
        JointDrive::StepDrive(*l, kZ, minLBow, maxLBow, kLBowStep, StateLBow, angle);
    if (Node* a = arm.get(); a && Drives(StateArm))
        JointDrive::StepDrive(*a, kZ, minArm, maxArm, kArmStep, StateArm, angle);
    DriveBucket();
}

void ExcavatorControlComplex::DriveBucket() {
    Node* h = hand.get();
    if (!h || !Drives(StateHand)) return;
    // A refused step leaves the flags as they were, and so does a released control, so a scoop
    // stays on until a tipping step. At 61 degrees with input -1 the bucket moves to 59 without
    // scooping; the next step tests 59 and sets `pickNow`.
    if (!JointDrive::StepDrive(*h, kZ, minHand, maxHand, kHandStep, StateHand, angle)) return;
    // `angle` is the bucket's angle before this step; exactly 60 changes nothing either way.
    if (StateHand == -1 && angle < kScoopAngle) {
        pickNow = true;
        dropNow = false;
    } else if (StateHand == 1 && angle > kScoopAngle) {
        pickNow = false;
        dropNow = true;
        // Called on every tipping step above 60, so a bucket that reaches the dump place halfway
        // through its tip still drops the load.
        Drop();
    }
}

// Handles staying rather than entering, so a piece the bucket already overlaps is taken once
// scooping starts. The `picked` test keeps the burst from repeating while the overlap lasts.
void ExcavatorControlComplex::OnTriggerStay(Collider& other) {
    SceneObject& o = other.object();
    // The dump place never fills the bucket: a curl over the truck after a tip would otherwise
    // count as a fresh load and pour a second one that was never dug.
    if (o.name == "Thrower") {
        throwNow = true;
        return;
    }
    if (!pickNow) return;
    if (o.tag == "PickAble" && !picked) {
        // Only the sand levels show sand: level 2 digs the piece away, level 4 leaves it to dig again.
        int level = SavedLevel();
        if (level == 2 || level == 4) {
            Burst(o.node().position());
            if (SceneObject* sand = sandInhand.get()) sand->SetActive(true);
            if (level == 2) engine().Destroy(o);
        }
    }
    // Whatever stays in the scooping bucket first counts as its load.
    picked = true;
}

void ExcavatorControlComplex::OnTriggerEnter(Collider& other) {
    if (other.object().name == "Destroy") engine().Destroy(other.object());
}

// Without this a tip away from the dump place would still drop the load, as nothing else clears
// `throwNow`.
void ExcavatorControlComplex::OnTriggerExit(Collider& other) {
    if (other.object().name == "Thrower") throwNow = false;
}

void ExcavatorControlComplex::OnCollisionEnter(const Collision& collision) {
    SceneObject* o = collision.object;
    if (!o || !pickNow || o->tag != "PickAble" || picked) return;
    // The body goes so that physics no longer moves the piece and it can follow the holder as its
    // child.
    if (Rigidbody* rb = o->GetComponent<Rigidbody>()) engine().Destroy(*rb);
    pickObject = o->ref();
    if (BoxCollider* box = o->GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (SceneObject* holder = pickObjectsParent.get()) {
        o->SetParent(holder, true);
        o->node().SetPosition(holder->node().position());
    }
    picked = true;
}

// Needs a tipping bucket, the dump place and a load together. `picked` is cleared before the level
// test, so on every level the bucket can load again and later steps of the same tip do nothing.
void ExcavatorControlComplex::Drop() {
    if (!dropNow || !throwNow || !picked) return;
    picked = false;
    int level = SavedLevel();
    if (level != 2 && level != 4) return;  // a solid piece stays in its holder
    if (SceneObject* sand = sandInhand.get()) {
        Burst(sand->node().position());
        sand->SetActive(false);
    }
}

void ExcavatorControlComplex::Burst(glm::vec3 position) {
    SceneObject* original = sandParticles.get();
    if (!original) return;
    // glm takes w first, so this is the identity rotation. Only the copy gets the delayed removal;
    // the template stays for the next burst.
    SceneObject* copy = engine().Instantiate(*original, position, glm::quat(1, 0, 0, 0));
    if (!copy) return;
    copy->SetActive(true);
    engine().Destroy(*copy, kBurstLifetime);
}

}  // namespace gw
