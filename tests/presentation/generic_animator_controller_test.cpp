/*
 * Checks that the controller turns its chosen state into one true Animator parameter after a
 * random wait. Each test builds figures, steps the engine frame by frame and reads the parameters
 * back. A crowd shows the spread of starting moments, a loop covers the single states, and an
 * object without an Animator shows the quiet case.
 */
#include <gtest/gtest.h>

#include "step.h"

#include <set>

#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "presentation/generic_animator_controller.h"

namespace gw {
namespace {

using test::kStep;
using State = GenericAnimatorController::AnimationState;

// Declares the gestures as parameters that all start false, so any true value must come from the
// controller.
Animator& Figure(SceneObject& o) {
    auto* a = o.AddComponent<Animator>();
    for (const char* p : {"Inspecting", "one_hand_wave", "two_hand_wave", "Clapping", "ButtonPush", "Victory"})
        a->parameters.push_back({p, false});
    return *a;
}

// Adds the bools as 0 or 1; a result above 1 would mean two gestures at once.
int TrueCount(const Animator& a) {
    int n = 0;
    for (const auto& p : a.parameters) n += p.value;
    return n;
}

// Many workers must not start in step: each starts once, at its own moment within the delay.
TEST(GenericAnimatorControllerTest, EachWorkerStartsItsGestureOnceAtARandomMomentWithinTheDelay) {
    Engine e;
    struct Worker {
        Animator* animator;
        // -1 means not started yet; the loop fills it in once and later frames leave it alone.
        int startFrame = -1;
    };
    std::vector<Worker> crowd;
    for (int i = 0; i < 12; ++i) {
        SceneObject& o = e.CreateObject("Worker");
        Animator& a = Figure(o);
        auto* c = o.AddComponent<GenericAnimatorController>();
        c->animationstate = State::Clapping;
        c->delay = 2;
        crowd.push_back({&a});
    }
    // Runs well past the last permitted start at frame 101, so a late worker is caught and not
    // merely missed.
    for (int frame = 1; frame <= 150; ++frame) {
        e.Step(kStep);
        for (Worker& w : crowd) {
            if (w.startFrame < 0 && w.animator->GetBool("Clapping")) w.startFrame = frame;
            EXPECT_LE(TrueCount(*w.animator), 1);
        }
    }
    std::set<int> moments;
    for (const Worker& w : crowd) {
        EXPECT_GE(w.startFrame, 1);
        EXPECT_LE(w.startFrame, 101);  // 2 s after the first frame
        moments.insert(w.startFrame);
    }
    // Two workers may draw the same frame by chance, so half of the twelve being different is
    // enough.
    EXPECT_GE(moments.size(), 6u);
}

TEST(GenericAnimatorControllerTest, EveryStateSetsItsOwnParameterAndIdleNone) {
    for (int s = 0; s <= 6; ++s) {
        Engine e;
        SceneObject& o = e.CreateObject("Worker");
        Animator& a = Figure(o);
        auto* c = o.AddComponent<GenericAnimatorController>();
        c->animationstate = static_cast<State>(s);
        c->delay = 0.5f;
        e.StepFrames(30, kStep);
        // An empty name marks a state without a gesture, for which no parameter may be true.
        const std::string want = GenericAnimatorController::ParameterOf(c->animationstate);
        EXPECT_EQ(TrueCount(a), want.empty() ? 0 : 1) << s;
        if (!want.empty()) {
            EXPECT_TRUE(a.GetBool(want)) << s;
        }
    }
}

TEST(GenericAnimatorControllerTest, WithoutAnAnimatorNothingIsScheduled) {
    Engine e;
    SceneObject& o = e.CreateObject("Statue");
    auto* c = o.AddComponent<GenericAnimatorController>();
    e.Step(kStep);
    EXPECT_FALSE(c->IsInvoking("LateStart"));
    c->SetState("Victory");  // no animator: nothing to do, and no crash
}

}  // namespace
}  // namespace gw
