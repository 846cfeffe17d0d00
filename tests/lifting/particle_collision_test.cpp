/*
 * Hands particle hits straight to the reaction component and checks its event, the target's
 * collider and the fade of its colour. Each test builds its own stream and slab, so the count of
 * raised events starts at 0. The fade runs over later frames and needs the engine stepped, while
 * the event and the collider are checked right after the call.
 */
#include "lifting/particle_collision.h"

#include <gtest/gtest.h>

#include "step.h"

#include "platform/physics/collider.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"

namespace gw {
namespace {

using test::kStep;

struct Spray {
    Engine engine;
    ParticleCollision* reaction = nullptr;
    SceneObject* target = nullptr;
    int raised = 0;
    explicit Spray(bool withParts = true) {
        reaction = engine.CreateObject("Stream").AddComponent<ParticleCollision>();
        // The listener keeps this object's address, so a Spray has to stay where it was built.
        reaction->onPartcileCollision.AddListener([this] { ++raised; });
        target = &engine.CreateObject("Slab");
        target->tag = "Player";
        if (withParts) {
            target->AddComponent<BoxCollider>();
            target->AddComponent<MeshRenderer>()->color = {0.5f, 0.5f, 0.5f, 0.2f};
        }
        engine.Step(kStep);
    }
};

TEST(ParticleCollision, EveryHitOnTheTagRaisesSwitchesOffAndFadesIn) {
    Spray s;
    auto* renderer = s.target->GetComponent<MeshRenderer>();
    s.reaction->OnParticleCollision(*s.target);
    EXPECT_EQ(s.raised, 1);
    EXPECT_FALSE(s.target->GetComponent<Collider>()->enabled());
    // Half a second leaves the fade under way between 0.2 and 1; after 30 more steps, 1.1 s in
    // all, alpha must have stopped at exactly 1 with the red unchanged.
    s.engine.StepFrames(25, kStep);
    EXPECT_GT(renderer->color.a, 0.2f);
    EXPECT_LT(renderer->color.a, 1.0f);
    s.engine.StepFrames(30, kStep);
    EXPECT_FLOAT_EQ(renderer->color.a, 1.0f);
    EXPECT_FLOAT_EQ(renderer->color.r, 0.5f);

    // The rest of the same pour, reported after the first hit switched the collider off, is no hit.
    s.reaction->OnParticleCollision(*s.target);
    EXPECT_EQ(s.raised, 1);

    // Stateless: a later hit does it all again.
    s.target->GetComponent<Collider>()->SetEnabled(true);
    s.reaction->OnParticleCollision(*s.target);
    EXPECT_EQ(s.raised, 2);
    EXPECT_FALSE(s.target->GetComponent<Collider>()->enabled());
}

TEST(ParticleCollision, OtherTagsAreIgnoredAndMissingPartsSkipped) {
    Spray s;
    s.target->tag = "Ground";
    s.reaction->OnParticleCollision(*s.target);
    EXPECT_EQ(s.raised, 0);
    EXPECT_TRUE(s.target->GetComponent<Collider>()->enabled());

    // The flags change nothing: the tag test always applies.
    s.reaction->useTag = false;
    s.reaction->usefade = false;
    s.reaction->OnParticleCollision(*s.target);
    EXPECT_EQ(s.raised, 0);

    // A target with no collider at all still counts as hit, unlike one whose collider is switched
    // off; there is just nothing to disable or fade.
    Spray bare(false);
    bare.reaction->OnParticleCollision(*bare.target);
    EXPECT_EQ(bare.raised, 1);
}

}  // namespace
}  // namespace gw
