// The digging excavator's loads: sand picked from trigger stays by saved level, solid pieces taken
// on first contact, and drops over the dump place. The handlers are called directly here; the
// scenarios drive the same paths through the physics.
#include <gtest/gtest.h>

#include "machine_test_support.h"
#include "machines/excavator_control_complex.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/settings_store.h"
#include "platform/services/settings.h"

namespace gw {
namespace {

using test::kStep;

// One machine in an Engine of its own, with just the fields set that the load handlers need. The
// raw pointers are to objects that the engine creates, so a Site has to outlive every reference a
// test takes from it.
struct Site {
    Engine engine;
    SceneObject* root = nullptr;
    ExcavatorControlComplex* c = nullptr;
    Ref<Node> hand;
    SceneObject* sandInhand = nullptr;
    SceneObject* holder = nullptr;
    SceneObject* burst = nullptr;

    explicit Site(int level) {
        // Saved before the component is added, so the level is already in the store at the
        // component's first step.
        Settings(engine).SetInt("level", level);
        root = &engine.CreateObject("Excavator");
        hand = test::MakeJoint(engine, *root, "Bucket");
        sandInhand = &engine.CreateObject("SandInBucket");
        sandInhand->SetParent(hand->object(), false);
        sandInhand->node().SetLocalPosition({0, 0.5f, 1});
        // Starts hidden, so finding it active later means that a pick has shown it.
        sandInhand->SetActive(false);
        holder = &engine.CreateObject("Holder");
        holder->SetParent(hand->object(), false);
        holder->node().SetLocalPosition({0, 0.2f, 1});
        burst = &engine.CreateObject("SandBurst");
        // The burst template is inactive too. Bursts() relies on this difference between the
        // template and its running copies.
        burst->SetActive(false);
        c = root->AddComponent<ExcavatorControlComplex>();
        c->hand = hand;
        c->minHand = -40;
        c->maxHand = 120;
        c->sandInhand = sandInhand->ref();
        c->pickObjectsParent = holder->ref();
        c->sandParticles = burst->ref();
        // With the root at x = 10, local and world positions below it differ, so a piece put in
        // the wrong space misses the holder.
        root->node().SetPosition({10, 0, 0});
        engine.Step(kStep);
    }
    // A trigger collider on a new object, as sand pieces and the dump place have.
    Collider& Volume(const std::string& name, const std::string& tag, glm::vec3 at) {
        SceneObject& o = engine.CreateObject(name);
        o.tag = tag;
        o.node().SetPosition(at);
        auto* box = o.AddComponent<BoxCollider>();
        box->isTrigger = true;
        return *box;
    }
    // Moves the bucket one step in the scooping direction, from 30 degrees, far from both limits.
    // The input is released before the handlers are called, so the picks in these tests depend on
    // what the component remembered from that step, not on StateHand.
    void Scoop() {
        hand->SetLocalEulerAngles({0, 0, 30});
        c->StateHand = -1;
        engine.Step(kStep);
        c->StateHand = 0;
    }
    // Moves the bucket one step in the tipping direction. The angle is written again on each call,
    // so repeated tips start at 80 and are not refused at the limit of 120. Releasing StateHand
    // keeps later plain steps from moving the bucket, which the drop test depends on.
    void Tip() {
        hand->SetLocalEulerAngles({0, 0, 80});
        c->StateHand = 1;
        engine.Step(kStep);
        c->StateHand = 0;
    }
    // Copies carry the template's name and stand at the scene root, so the template is excluded by
    // pointer and only active objects count.
    int Bursts() const {
        int n = 0;
        for (SceneObject* o : engine.activeScene()->roots())
            if (o != burst && o->name == "SandBurst" && o->activeSelf()) ++n;
        return n;
    }
    // Looks the object up by name rather than through a kept reference, which would dangle once
    // the object is destroyed. The tests run a step between the handler call and this check.
    bool Alive(const std::string& name) const { return engine.FindPath(name) != nullptr; }
};

// The load is marked as picked at each of the four levels, but the visible effects differ. Level 2
// shows the sand in the bucket, starts a burst and removes the piece; level 4 does the same but
// leaves the piece; levels 1 and 3 change nothing that can be seen.
TEST(ExcavatorMaterial, SandPickDependsOnTheSavedLevel) {
    struct Case {
        int level;
        int bursts;
        bool sandShown, pieceRemains;
    };
    for (Case k : {Case{2, 1, true, false}, {3, 0, false, true}, {4, 1, true, true}, {1, 0, false, true}}) {
        Site s(k.level);
        Collider& sand = s.Volume("Sand", "PickAble", {3, 0, 4});
        s.Scoop();
        s.c->OnTriggerStay(sand);
        s.engine.Step(kStep);
        EXPECT_TRUE(s.c->picked) << k.level;
        EXPECT_EQ(s.Bursts(), k.bursts) << k.level;
        EXPECT_EQ(s.sandInhand->activeSelf(), k.sandShown) << k.level;
        EXPECT_EQ(s.Alive("Sand"), k.pieceRemains) << k.level;
        if (k.bursts) {
            SceneObject* copy = nullptr;
            for (SceneObject* o : s.engine.activeScene()->roots())
                if (o != s.burst && o->name == "SandBurst") copy = o;
            ASSERT_TRUE(copy);
            EXPECT_EQ(copy->node().position(), glm::vec3(3, 0, 4)) << "the burst is where the sand was";
        }
    }
}

// An untagged volume fills the bucket just as sand does, and while picked is set the next stay is
// ignored. Level 2 is used because sand picked there would leave three traces: a burst, a removed
// piece and visible sand.
TEST(ExcavatorMaterial, TheFirstStayOfAnyKindIsTheLoad) {
    Site s(2);
    Collider& rock = s.Volume("Rock", "Untagged", {0, 0, 0});
    Collider& sand = s.Volume("Sand", "PickAble", {1, 0, 0});
    s.Scoop();
    s.c->OnTriggerStay(rock);
    EXPECT_TRUE(s.c->picked);
    s.c->OnTriggerStay(sand);
    s.engine.Step(kStep);
    EXPECT_EQ(s.Bursts(), 0);
    EXPECT_TRUE(s.Alive("Sand"));
    EXPECT_FALSE(s.sandInhand->activeSelf());
}

// Tries two states: a bucket that has not moved yet, and one whose last move was tipping. At level
// 2 a wrong pick would also remove the piece.
TEST(ExcavatorMaterial, NothingIsPickedUnlessScooping) {
    Site s(2);
    Collider& sand = s.Volume("Sand", "PickAble", {1, 0, 0});
    s.c->OnTriggerStay(sand);
    s.Tip();
    s.c->OnTriggerStay(sand);
    s.engine.Step(kStep);
    EXPECT_FALSE(s.c->picked);
    EXPECT_TRUE(s.Alive("Sand"));
}

// A drop takes three things together: a load, a stay inside the thrower and a tipping step of the
// bucket. The load is cleared at each level tried, while the burst appears at levels 2 and 4 only.
TEST(ExcavatorMaterial, DropNeedsTippingInsideTheThrowerWithALoad) {
    struct Case {
        int level;
        int dropBursts;
    };
    for (Case k : {Case{2, 1}, {3, 0}, {4, 1}}) {
        Site s(k.level);
        Collider& sand = s.Volume("Sand", "PickAble", {1, 0, 0});
        Collider& thrower = s.Volume("Thrower", "Untagged", {0, 0, 8});
        s.Scoop();
        s.c->OnTriggerStay(sand);
        s.engine.Step(kStep);
        // At levels 2 and 4 the pick has already made one burst that is still running, so the
        // drop's own burst is counted as the difference.
        int afterPick = s.Bursts();

        s.Tip();  // outside the dump place: nothing drops
        EXPECT_TRUE(s.c->dropNow) << k.level;
        EXPECT_TRUE(s.c->picked) << k.level;
        s.c->OnTriggerStay(thrower);  // driving in while tipped drops nothing until the bucket moves
        EXPECT_TRUE(s.c->throwNow) << k.level;
        // StateHand is 0 here, so the bucket stands still although dropNow and throwNow are both
        // set.
        s.engine.Step(kStep);
        EXPECT_TRUE(s.c->picked) << k.level;

        s.Tip();
        EXPECT_FALSE(s.c->picked) << k.level;
        s.engine.Step(kStep);
        EXPECT_EQ(s.Bursts() - afterPick, k.dropBursts) << k.level;
        EXPECT_FALSE(s.sandInhand->activeSelf()) << k.level;

        s.c->OnTriggerExit(thrower);
        EXPECT_FALSE(s.c->throwNow) << k.level;
    }
}

TEST(ExcavatorMaterial, Level4SandStaysAndCanBePickedAgainAfterADrop) {
    Site s(4);
    Collider& sand = s.Volume("Sand", "PickAble", {1, 0, 0});
    Collider& thrower = s.Volume("Thrower", "Untagged", {0, 0, 8});
    for (int load = 0; load < 2; ++load) {
        s.Scoop();
        // The sand's stay has to come before the thrower's, because an untagged volume can become
        // the load as well.
        s.c->OnTriggerStay(sand);
        EXPECT_TRUE(s.c->picked) << load;
        EXPECT_TRUE(s.sandInhand->activeSelf()) << load;
        s.c->OnTriggerStay(thrower);
        s.Tip();
        EXPECT_FALSE(s.c->picked) << load;
        EXPECT_FALSE(s.sandInhand->activeSelf()) << load;
    }
    s.engine.Step(kStep);
    EXPECT_TRUE(s.Alive("Sand"));
    // Two loads with one burst at the pick and one at the drop make 4. The few steps run here are
    // far shorter than a burst's life, so none has ended yet.
    EXPECT_EQ(s.Bursts(), 4);
}

TEST(ExcavatorMaterial, BurstCopiesLastThreeSeconds) {
    Site s(4);
    Collider& sand = s.Volume("Sand", "PickAble", {1, 0, 0});
    s.Scoop();
    s.c->OnTriggerStay(sand);
    // At 0.02 s a step, 149 steps are 2.98 s and two more make 3.02 s. The checks lie on either
    // side of 3 s, so rounding in the summed time cannot decide the result.
    s.engine.StepFrames(149, kStep);
    EXPECT_EQ(s.Bursts(), 1);
    s.engine.StepFrames(2, kStep);
    EXPECT_EQ(s.Bursts(), 0);
    EXPECT_TRUE(s.burst && s.Alive("SandBurst")) << "the template itself stays";
}

// Both volumes have the same tag and place, so the name alone decides. No scoop comes first: the
// removal does not depend on the bucket's state.
TEST(ExcavatorMaterial, ObjectsNamedDestroyAreRemovedOnEntering) {
    Site s(1);
    Collider& doomed = s.Volume("Destroy", "Untagged", {0, 0, 0});
    Collider& kept = s.Volume("Keep", "Untagged", {0, 0, 0});
    s.c->OnTriggerEnter(doomed);
    s.c->OnTriggerEnter(kept);
    s.engine.Step(kStep);
    EXPECT_FALSE(s.Alive("Destroy"));
    EXPECT_TRUE(s.Alive("Keep"));
}

// Each refused case changes one condition of the accepted one: the bucket's motion, the tag or the
// existing load. Taking a piece reparents it, removes its Rigidbody, disables its collider and
// records it in pickObject; a refused piece keeps all of these as they were.
TEST(ExcavatorMaterial, ScoopingBucketTakesASolidPieceIntoTheHolder) {
    struct Case {
        const char* what;
        bool scooping;
        const char* tag;
        bool alreadyPicked;
        bool taken;
    };
    const Case cases[] = {
        {"scooping takes a PickAble piece", true, "PickAble", false, true},
        {"not scooping", false, "PickAble", false, false},
        {"not PickAble", true, "Untagged", false, false},
        {"already loaded", true, "PickAble", true, false},
    };
    for (const Case& k : cases) {
        Site s(3);
        SceneObject& piece = s.engine.CreateObject("Piece");
        piece.tag = k.tag;
        piece.node().SetPosition({4, 3, 0});
        auto* box = piece.AddComponent<BoxCollider>();
        auto* rb = piece.AddComponent<Rigidbody>();
        rb->isKinematic = true;  // stays put while the test sets things up
        if (k.scooping) s.Scoop();
        // Written after Scoop(), so the loaded case still has a scooping bucket and only picked
        // can be the reason for refusing.
        s.c->picked = k.alreadyPicked;
        Collision hit;
        hit.object = &piece;
        hit.collider = box;
        hit.rigidbody = rb;
        s.c->OnCollisionEnter(hit);
        s.engine.Step(kStep);
        EXPECT_EQ(piece.parent() == s.holder, k.taken) << k.what;
        EXPECT_EQ(piece.GetComponent<Rigidbody>() == nullptr, k.taken) << k.what;
        EXPECT_EQ(box->enabled(), !k.taken) << k.what;
        EXPECT_EQ(s.c->pickObject.get() == &piece, k.taken) << k.what;
        if (k.taken) {
            EXPECT_TRUE(s.c->picked) << k.what;
            // The piece was created at (4, 3, 0), so this holds only if it was moved onto the
            // holder and not merely given a new parent.
            EXPECT_LT(glm::length(piece.node().position() - s.holder->node().position()), 1e-4f) << k.what;
        }
    }
}

// Dropping clears picked but does not detach a solid piece, unlike the bucket's sand, which is
// hidden.
TEST(ExcavatorMaterial, ASolidPieceStaysInTheHolderAfterADrop) {
    Site s(3);
    Collider& thrower = s.Volume("Thrower", "Untagged", {0, 0, 8});
    SceneObject& piece = s.engine.CreateObject("Piece");
    piece.tag = "PickAble";
    s.Scoop();
    Collision hit;
    // Only the object is set, and the piece has neither collider nor Rigidbody, so taking it must
    // not require them.
    hit.object = &piece;
    s.c->OnCollisionEnter(hit);
    s.c->OnTriggerStay(thrower);
    s.Tip();
    EXPECT_FALSE(s.c->picked);
    EXPECT_EQ(piece.parent(), s.holder);
}

}  // namespace
}  // namespace gw
