/*
 * Checks the bucket's load cycle: entering the dig place fills the bucket, and entering the drop
 * place with a load empties it onto the pile and raises onDrop five seconds later. Bucket builds
 * the scene, and tests call OnTriggerEnter directly, then advance game time with Seconds to let
 * the timed movements run. The picked flag decides which entries count, and the counter no tracks
 * the dumps. The excavator's control component is disabled for the first part of a dump, so the
 * machine cannot be driven while it empties.
 */
#include "machines/excavator_hand.h"

#include <gtest/gtest.h>

#include <vector>

#include "machines/excavator_control.h"
#include "platform/physics/collider.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/render/mesh_renderer.h"
#include "platform/physics/particle_system.h"

namespace gw {
namespace {

constexpr float kDt = 0.02f;

// A bucket with its heap and dust, a pick-up place, a drop place and a pile, wired as a level
// would wire them. Trigger entries are delivered by calling the handler, as the physics would.
struct Bucket {
    // Declaration order matters: the scene objects are created from engine, and the component
    // pointers further down from those objects, so each must come after what it uses.
    Engine engine;
    SceneObject& machine = engine.CreateObject("Excavator");
    SceneObject& bucket = engine.CreateObject("Bucket");
    SceneObject& heap = engine.CreateObject("DustInHand");
    SceneObject& dust = engine.CreateObject("Dust");
    SceneObject& pickArea = engine.CreateObject("PickArea");
    SceneObject& digSpot = engine.CreateObject("DigSpot");
    SceneObject& dropArea = engine.CreateObject("DropArea");
    SceneObject& dropSpot = engine.CreateObject("DropSpot");
    SceneObject& pile = engine.CreateObject("Pile");
    SceneObject& other = engine.CreateObject("Rock");
    ExcavatorControl* control = machine.AddComponent<ExcavatorControl>();
    ExcavatorHand* hand = nullptr;
    ParticleSystem* particle = dust.AddComponent<ParticleSystem>();
    Collider* digCollider = digSpot.AddComponent<BoxCollider>();
    Collider* dropCollider = dropSpot.AddComponent<BoxCollider>();
    Collider* otherCollider = other.AddComponent<BoxCollider>();
    std::vector<double> drops;  // game time of each onDrop

    // The components of pos and pile_size are used one per load, not as a point in space: the
    // first load takes the dig spot to 0.1 and the pile to -0.6, the second to -0.05 and -0.3, the
    // third to -0.2 and 0.1.
    Bucket() {
        bucket.SetParent(&machine);
        heap.SetParent(&bucket);
        dust.SetParent(&bucket);
        digSpot.SetParent(&pickArea);
        dropSpot.SetParent(&dropArea);
        digSpot.tag = "Dig";
        dropSpot.tag = "Dump";
        digSpot.node().SetLocalPosition({0, 0.25f, 0});
        pile.node().SetLocalPosition({0, -1, 0});
        heap.node().SetLocalScale({1, 0, 1});
        heap.SetActive(false);
        dust.SetActive(false);
        dropArea.SetActive(false);
        pile.SetActive(false);
        hand = bucket.AddComponent<ExcavatorHand>();
        hand->tag = "Dig";
        hand->othertag = "Dump";
        hand->dust_in_hand = heap.ref();
        hand->pick_area = pickArea.ref();
        hand->drop_area = dropArea.ref();
        hand->pile = pile.ref();
        hand->rot = {0, 0, 140};
        hand->droprot = {0, 0, 20};
        hand->pos = {0.1f, -0.05f, -0.2f};
        hand->pile_size = {-0.6f, -0.3f, 0.1f};
        hand->particle = particle->refAs<ParticleSystem>();
        hand->excavatorcontrol = control->refAs<ExcavatorControl>();
        // The listener captures this, so a Bucket must stay where it was built and must not be
        // copied or moved.
        hand->onDrop.AddListener([this] { drops.push_back(engine.time().time); });
        // Runs Start, which the trigger handler relies on: it sets emit and turns the emission
        // off.
        engine.Step(kDt);
    }
    // Adding 0.5 rounds to the nearest step; a plain cast would lose a step whenever the float
    // division lands just under a whole number.
    void Seconds(float s) { engine.StepFrames(static_cast<int>(s / kDt + 0.5f), kDt); }
    float BucketZ() const { return QuatToEuler(bucket.node().localRotation()).z; }
};

TEST(ExcavatorHand, StartSwitchesTheDustOff) {
    Bucket b;
    EXPECT_FALSE(b.particle->emission);
    // The rig does not set emit; the component fills it in from particle.
    EXPECT_EQ(b.hand->emit.get(), b.particle);
}

TEST(ExcavatorHand, TakingALoad) {
    Bucket b;
    // The flag, the log line and the switching of areas happen inside the handler, so they are
    // checked before any time passes. The movements need the steps below.
    b.hand->OnTriggerEnter(*b.digCollider);
    EXPECT_EQ(b.engine.log().Lines(), std::vector<std::string>{"Pick"});
    EXPECT_TRUE(b.hand->picked);
    EXPECT_TRUE(b.heap.activeSelf());
    EXPECT_TRUE(b.dust.activeSelf());
    EXPECT_FALSE(b.particle->emission);  // shown, not emitting
    EXPECT_FALSE(b.pickArea.activeSelf());
    EXPECT_TRUE(b.dropArea.activeSelf());
    b.Seconds(0.5f);
    EXPECT_NEAR(b.BucketZ(), 140, 1e-3);
    EXPECT_FLOAT_EQ(b.heap.node().localScale().y, 0.5f);
    // The pick area is already inactive, yet the dig spot under it still sinks from 0.25 to 0.1,
    // so this movement must not depend on the spot being active.
    EXPECT_FLOAT_EQ(b.digSpot.node().localPosition().y, 0.1f);
    EXPECT_TRUE(b.control->enabled());
}

// Follows three loads along the same timeline. no goes up as soon as a dump starts, while onDrop
// comes at its end. The waits of 2.9, 0.2 and 1.9 s add up to 5 and place the return of control
// between 2.9 and 3.1 s.
TEST(ExcavatorHand, ThreeLoadsEachRaiseOnDropFiveSecondsAfterTheDump) {
    Bucket b;
    const float pileHeights[] = {-0.6f, -0.3f, 0.1f};
    const float digHeights[] = {0.1f, -0.05f, -0.2f};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        b.hand->OnTriggerEnter(*b.digCollider);
        b.Seconds(1);
        EXPECT_FLOAT_EQ(b.digSpot.node().localPosition().y, digHeights[k]);
        const double dumpTime = b.engine.time().time;
        b.hand->OnTriggerEnter(*b.dropCollider);
        EXPECT_EQ(b.hand->no, k + 1);
        EXPECT_FALSE(b.hand->picked);
        EXPECT_TRUE(b.pile.activeSelf());
        EXPECT_TRUE(b.particle->emission);
        EXPECT_FALSE(b.control->enabled());

        b.Seconds(2.9f);  // still frozen and emitting
        EXPECT_FALSE(b.control->enabled());
        EXPECT_TRUE(b.particle->emission);
        EXPECT_NEAR(b.BucketZ(), 20, 1e-3);
        b.Seconds(0.2f);  // DisableEmission has run; the pile is still growing
        EXPECT_TRUE(b.control->enabled());
        EXPECT_FALSE(b.particle->emission);
        // The current dump has not been reported yet, so the list still holds only the earlier
        // loads. The areas swap back later as well, which keeps a new load from starting during
        // the dump.
        EXPECT_EQ(static_cast<int>(b.drops.size()), k);
        EXPECT_TRUE(b.dropArea.activeSelf());
        EXPECT_FALSE(b.pickArea.activeSelf());

        b.Seconds(1.9f);  // 5 s after the dump began: the heap is gone and the pile is up
        ASSERT_EQ(static_cast<int>(b.drops.size()), k + 1);
        // Game time advances in whole steps, so the event may land one step off the five seconds.
        EXPECT_NEAR(b.drops.back() - dumpTime, 5.0, kDt + 1e-6);
        EXPECT_FLOAT_EQ(b.pile.node().localPosition().y, pileHeights[k]);
        EXPECT_FALSE(b.heap.activeSelf());
        EXPECT_FALSE(b.dropArea.activeSelf());
        EXPECT_EQ(b.pickArea.activeSelf(), k < 2);  // after the last load it stays off
        EXPECT_EQ(b.engine.log().Count("Drop"), k + 1);
        EXPECT_EQ(b.engine.log().Count("Pick"), k + 1);
    }
    EXPECT_EQ(b.hand->no, 3);
}

TEST(ExcavatorHand, EntriesThatMatchNoCaseAreIgnored) {
    Bucket b;
    // A bucket that is not loaded has nothing to drop, so this entry must not count a dump, show
    // the pile or disable the control.
    b.hand->OnTriggerEnter(*b.dropCollider);  // drop place with an empty bucket
    b.hand->OnTriggerEnter(*b.otherCollider);
    EXPECT_TRUE(b.engine.log().Lines().empty());
    EXPECT_EQ(b.hand->no, 0);
    EXPECT_FALSE(b.pile.activeSelf());
    EXPECT_TRUE(b.control->enabled());

    b.hand->OnTriggerEnter(*b.digCollider);
    b.Seconds(1);
    b.hand->OnTriggerEnter(*b.digCollider);  // pick-up place with a loaded bucket
    EXPECT_EQ(b.engine.log().Count("Pick"), 1);
    // A second pick-up would have moved the dig spot on to the next height, -0.05.
    EXPECT_FLOAT_EQ(b.digSpot.node().localPosition().y, 0.1f);

    b.hand->OnTriggerEnter(*b.dropCollider);
    b.Seconds(1);
    // picked was cleared when the dump began, so this entry is handled like one with an empty
    // bucket and no stays at 1.
    b.hand->OnTriggerEnter(*b.dropCollider);  // again while the heap is still shrinking
    EXPECT_EQ(b.hand->no, 1);
    // 1 + 4.5 s goes past the five seconds of the first dump, so its onDrop has been raised
    // exactly once.
    b.Seconds(4.5f);
    EXPECT_EQ(b.drops.size(), 1u);
    EXPECT_EQ(b.engine.log().Count("Drop"), 1);
}

// ground_mat is a renderer whose colour is given to the dig spot when a load is taken. Left unset,
// the ground keeps its own colour and the load still goes through. No step runs before the check,
// so the change has to happen inside the handler.
TEST(ExcavatorHand, GroundMaterialIsOptional) {
    for (bool withSample : {false, true}) {
        Bucket b;
        auto* ground = b.digSpot.AddComponent<MeshRenderer>();
        ground->color = {0.2f, 0.8f, 0.2f, 1};
        SceneObject& sampleObject = b.engine.CreateObject("DugEarth");
        auto* sample = sampleObject.AddComponent<MeshRenderer>();
        sample->color = {0.4f, 0.3f, 0.2f, 1};
        if (withSample) b.hand->ground_mat = sample->refAs<MeshRenderer>();
        b.hand->OnTriggerEnter(*b.digCollider);
        EXPECT_EQ(ground->color, withSample ? sample->color : glm::vec4(0.2f, 0.8f, 0.2f, 1));
    }
}

}  // namespace
}  // namespace gw
