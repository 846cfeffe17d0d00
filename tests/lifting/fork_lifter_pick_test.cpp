/*
 * Checks how forks take over a tagged pallet: one trigger call reparents it, changes its tag,
 * hides its marker and sets its colliders, and the following frames slide it to its new parent's
 * origin. Forks builds the scene and runs one step before a test touches it. The tests then set
 * the options, call the handler with the pallet's collider, and compare the state straight after
 * the call with the state after more steps.
 */
#include "lifting/fork_lifter_pick.h"

#include <gtest/gtest.h>

#include "step.h"

#include "platform/physics/collider.h"
#include "platform/core/engine.h"
#include "platform/render/hud_marker.h"
#include "platform/core/math.h"

namespace gw {
namespace {

using test::kStep;

// Forks turned and raised, and a pallet with a second collider below it and a HUD marker. The
// trigger handler is called directly: what the catch does does not depend on how the pair was found.
struct Forks {
    Engine engine;
    SceneObject* forks = nullptr;
    SceneObject* holder = nullptr;
    SceneObject* pallet = nullptr;
    ForkLifterPick* pick = nullptr;
    BoxCollider* deck = nullptr;
    BoxCollider* block = nullptr;
    HudMarker* marker = nullptr;

    Forks() {
        forks = &engine.CreateObject("Forks");
        forks->node().SetPosition({1, 1.5f, 2});
        forks->node().SetLocalEulerAngles({0, 90, 0});
        forks->AddComponent<BoxCollider>()->isTrigger = true;
        holder = &engine.CreateObject("Holder");
        holder->SetParent(forks, false);
        holder->node().SetLocalPosition({0, 0.2f, 0.5f});
        pick = forks->AddComponent<ForkLifterPick>();
        pick->tagToAttach = "Pallet";
        pick->newtag = "Loaded";
        pick->disbale_colliders = true;

        pallet = &engine.CreateObject("Pallet");
        pallet->tag = "Pallet";
        pallet->node().SetPosition({1, 0.1f, 4});
        pallet->node().SetLocalEulerAngles({0, 10, 0});
        deck = pallet->AddComponent<BoxCollider>();
        marker = pallet->AddComponent<HudMarker>();
        SceneObject& foot = engine.CreateObject("Foot");
        foot.SetParent(pallet, false);
        // This collider sits on a child object, so checking it shows that the catch reaches below
        // the pallet itself.
        block = foot.AddComponent<BoxCollider>();
        engine.Step(kStep);
    }
};

TEST(ForkLifterPick, CatchParentsSettlesRetagsAndHidesTheLoad) {
    struct Case {
        const char* what;
        bool useChild, useRot, disable;
    };
    const Case cases[] = {
        {"forks' own node, no turn, colliders become triggers", false, false, true},
        {"alternative node, turned to rot, colliders made solid", true, true, false},
    };
    for (const Case& k : cases) {
        Forks f;
        f.pick->use_child = k.useChild;
        f.pick->use_rot = k.useRot;
        f.pick->disbale_colliders = k.disable;
        // Starts opposite to the expected result, so the check below fails if the catch leaves it
        // alone. The deck starts solid, so in the second case only this collider can show a
        // change.
        f.block->isTrigger = !k.disable;
        // The shared pointer owns the holder object but points at its node, so the reference is
        // tied to the object's lifetime.
        f.pick->child = Ref<Node>(std::shared_ptr<Node>(f.holder->shared_from_this(), &f.holder->node()));
        f.pick->rot = {0, 45, 0};
        const glm::vec3 before = f.pallet->node().position();

        f.pick->OnTriggerEnter(*f.deck);
        SceneObject* expectedParent = k.useChild ? f.holder : f.forks;
        EXPECT_EQ(f.pallet->parent(), expectedParent) << k.what;
        EXPECT_EQ(f.pick->picked.get(), f.pallet) << k.what;
        EXPECT_LT(glm::length(f.pallet->node().position() - before), 1e-4f) << k.what << ": world pose kept";
        EXPECT_EQ(f.pallet->tag, "Loaded") << k.what;
        EXPECT_FALSE(f.marker->visible) << k.what;
        EXPECT_EQ(f.deck->isTrigger, k.disable) << k.what;
        EXPECT_EQ(f.block->isTrigger, k.disable) << k.what;

        // Taken after the reparenting, because keeping the world pose gives the pallet a new local
        // rotation. Without use_rot that rotation must survive the slide.
        const glm::quat turnedFrom = f.pallet->node().localRotation();
        f.engine.StepFrames(5, kStep);  // 0.1 s: still on its way
        EXPECT_GT(glm::length(f.pallet->node().localPosition()), 1e-3f) << k.what;
        // 5 + 8 steps of 0.02 s make 0.26 s, just past the end of the slide.
        f.engine.StepFrames(8, kStep);  // past 0.25 s
        EXPECT_LT(glm::length(f.pallet->node().localPosition()), 1e-5f) << k.what;
        const glm::quat expected = k.useRot ? EulerToQuat({0, 45, 0}) : turnedFrom;
        // The absolute value is needed because q and -q are the same rotation. A dot product of
        // 0.99999 allows about half a degree of error.
        EXPECT_GT(std::abs(glm::dot(f.pallet->node().localRotation(), expected)), 0.99999f) << k.what;
    }
}

TEST(ForkLifterPick, OnlyTheTaggedLoadAndOnlyOnce) {
    Forks f;
    f.pallet->tag = "Crate";
    f.pick->OnTriggerEnter(*f.deck);
    EXPECT_EQ(f.pallet->parent(), nullptr);
    EXPECT_FALSE(f.pick->picked);
    EXPECT_TRUE(f.marker->visible);
    EXPECT_FALSE(f.deck->isTrigger);

    f.pallet->tag = "Pallet";
    f.pick->OnTriggerEnter(*f.deck);
    // Fatal on failure, since the second entry below means nothing unless the first one caught the
    // pallet.
    ASSERT_EQ(f.pallet->parent(), f.forks);
    // Caught and retagged: entering again (after being set elsewhere by the level) changes nothing.
    f.pallet->SetParent(nullptr, true);
    // Shown again so that a second catch would give itself away by hiding it.
    f.marker->Show();
    f.pick->OnTriggerEnter(*f.deck);
    EXPECT_EQ(f.pallet->parent(), nullptr);
    EXPECT_TRUE(f.marker->visible);
}

}  // namespace
}  // namespace gw
