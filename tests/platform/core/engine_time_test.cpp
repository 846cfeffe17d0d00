// The clock: physics steps from an accumulator of scaled time, the frame's deltas, and delayed calls
// by name.
#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace gw::test {

namespace {

// Delayed-call target: records each call with the frame it ran in.
class TestInvoker : public Component {
public:
    // Entries look like "Fire@3": the operation, then the number of the frame it ran in.
    std::vector<std::string> calls;
    void Fire() { Note("Fire"); }
    void Other() { Note("Other"); }
    // Invoke finds its target by string, so a method can be called with a delay only under a name
    // given here.
    static void Register(TypeBuilder<TestInvoker>& t) {
        t.Op("Fire", &TestInvoker::Fire);
        t.Op("Other", &TestInvoker::Other);
    }

private:
    // Reads the frame count when the call runs, not when it was asked for, so a call that is one
    // frame early or late shows up in the text.
    void Note(const char* what) { calls.push_back(std::string(what) + "@" + std::to_string(engine().time().frameCount)); }
};
GW_REGISTER_COMPONENT(TestInvoker)


TEST(EngineTimeTest, PhysicsStepsRunAtTheirOwnRateFromScaledTime) {
    struct Case {
        const char* name;
        float frameRate, physicsRate, timeScale;
        int frames;
        std::vector<int> pattern;  // steps per frame, repeating
    };
    // At 60 fps a frame adds 0.0167 s against a step of 0.02 s: the first frame runs none, the
    // second reaches 0.033 and runs one, and the sixth uses up the remainder, so 5 steps fall in 6
    // frames. The long frame is cut to 0.333 s, which holds 16 whole steps.
    const Case cases[] = {
        {"60 fps", 60, 50, 1, 600, {0, 1, 1, 1, 1, 1}},
        {"frame rate = physics rate", 50, 50, 1, 1000, {1}},
        {"30 fps at 30 Hz", 30, 30, 1, 900, {1}},
        {"100 fps", 100, 50, 1, 1000, {0, 1}},
        {"half speed", 50, 50, 0.5f, 1000, {0, 1}},
        {"paused", 50, 50, 0, 100, {0}},
        {"a long frame runs at most a third of a second", 1, 50, 1, 1, {16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        e.time().fixedDeltaTime = 1.0f / c.physicsRate;
        e.time().timeScale = c.timeScale;
        int steps = 0;
        auto* hooks = e.CreateObject("Counter").AddComponent<TestHooks>();
        hooks->fixedUpdate = [&](TestHooks&) { ++steps; };
        int mismatches = 0, total = 0;
        for (int f = 0; f < c.frames; ++f) {
            // Reset before each frame so that the pattern is checked frame by frame; a right total
            // could hide a frame with none followed by one with two.
            steps = 0;
            e.Step(1.0f / c.frameRate);
            total += steps;
            // The counter goes up only on a mismatch, and just the first three are reported, so a
            // drift does not flood the output with hundreds of lines.
            if (steps != c.pattern[f % c.pattern.size()] && mismatches++ < 3)
                ADD_FAILURE() << "frame " << f + 1 << " ran " << steps << " steps";
        }
        EXPECT_EQ(e.time().physicsStepCount, static_cast<uint64_t>(total));
    }
}

TEST(EngineTimeTest, FrameDeltasFollowTheTimeScale) {
    Engine e;
    std::vector<float> fixedDeltas, updateDeltas;
    auto* hooks = e.CreateObject("Clock").AddComponent<TestHooks>();
    hooks->fixedUpdate = [&](TestHooks&) { fixedDeltas.push_back(e.time().deltaTime()); };
    hooks->update = [&](TestHooks&) { updateDeltas.push_back(e.time().deltaTime()); };

    e.time().timeScale = 0.5f;
    // Each 0.04 s frame is 0.02 s of scaled time, the length of one physics step. Ten frames
    // therefore give 0.2 s of scaled time, 0.4 s of unscaled time and ten steps.
    e.StepFrames(10, 0.04f);
    EXPECT_FLOAT_EQ(e.time().frameDelta, 0.02f);
    EXPECT_FLOAT_EQ(e.time().unscaledDelta, 0.04f);
    EXPECT_NEAR(e.time().time, 0.2, 1e-6);
    EXPECT_NEAR(e.time().unscaledTime, 0.4, 1e-6);
    EXPECT_NEAR(e.time().fixedTime, 0.2, 1e-6);
    EXPECT_FLOAT_EQ(e.time().smoothDelta, 0.02f);
    EXPECT_EQ(fixedDeltas, std::vector<float>(10, 0.02f));
    EXPECT_EQ(updateDeltas, std::vector<float>(10, 0.02f));

    e.time().timeScale = 0;
    // While paused, only the unscaled clock and the frame count go on: 0.4 + 5 * 0.04 = 0.6 s and
    // 15 frames, with the physics steps still at 10.
    e.StepFrames(5, 0.04f);
    EXPECT_EQ(e.time().frameDelta, 0.0f);
    EXPECT_FLOAT_EQ(e.time().unscaledDelta, 0.04f);
    EXPECT_NEAR(e.time().time, 0.2, 1e-6);
    EXPECT_NEAR(e.time().unscaledTime, 0.6, 1e-6);
    EXPECT_EQ(e.time().physicsStepCount, 10u);
    EXPECT_EQ(e.time().frameCount, 15u);
}

TEST(EngineTimeTest, SmoothedDeltaDampsASpikeAndSettles) {
    Engine e;
    e.StepFrames(50, 0.02f);
    EXPECT_FLOAT_EQ(e.time().smoothDelta, 0.02f);
    e.Step(0.1f);
    EXPECT_GT(e.time().smoothDelta, 0.02f);
    // The spike is 0.08 above the settled value. Staying below 0.05 means that a single frame
    // moves the smoothed delta by less than 0.03, under two fifths of the way.
    EXPECT_LT(e.time().smoothDelta, 0.05f);
    e.StepFrames(100, 0.02f);
    EXPECT_NEAR(e.time().smoothDelta, 0.02f, 1e-5f);
}

TEST(EngineInvokeTest, DelayedCallRunsAfterItsDelayInScaledTime) {
    struct Case {
        const char* name;
        float timeScale, delay;
        bool fromUpdate;
        int framesUntilCalled;  // frames of 0.1 s after the asking one; -1 = never
    };
    // The delay is measured in scaled time: 0.5 s takes 5 frames of 0.1 s, or 10 at half speed. A
    // delay of zero asked for in Update still waits for the next frame rather than running in the
    // same one.
    const Case cases[] = {
        {"between frames", 1, 0.5f, false, 5},
        {"inside a frame", 1, 0.5f, true, 5},
        {"no delay runs next frame", 1, 0, true, 1},
        {"half speed", 0.5f, 0.5f, false, 10},
        {"paused", 0, 0.5f, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        e.time().timeScale = c.timeScale;
        SceneObject& o = e.CreateObject("O");
        auto* invoker = o.AddComponent<TestInvoker>();
        auto* hooks = o.AddComponent<TestHooks>();
        e.Step(0.1f);
        bool asked = false;
        if (c.fromUpdate) {
            hooks->update = [&](TestHooks&) {
                // Asks once; otherwise every later Update would queue another call.
                if (!std::exchange(asked, true)) invoker->Invoke("Fire", c.delay);
            };
            e.Step(0.1f);
        } else {
            invoker->Invoke("Fire", c.delay);
        }
        EXPECT_TRUE(invoker->IsInvoking("Fire"));
        // Read after the asking frame has ended, so in both variants it is the number of that
        // frame. Asked between frames after frame 1, a 0.5 s delay ends in frame 6, hence
        // "Fire@6".
        uint64_t askedIn = e.time().frameCount;
        // Runs far beyond the longest delay of 10 frames, so a call that repeated would also be
        // caught.
        e.StepFrames(40, 0.1f);
        std::vector<std::string> expected;
        if (c.framesUntilCalled >= 0) expected.push_back("Fire@" + std::to_string(askedIn + c.framesUntilCalled));
        EXPECT_EQ(invoker->calls, expected);
    }
}

TEST(EngineInvokeTest, CancelledCallsDoNotRunAndOthersDo) {
    Engine e;
    auto* invoker = e.CreateObject("O").AddComponent<TestInvoker>();
    // Two calls wait under the same name; cancelling by name must drop both, the one due at 0.3 s
    // and the one at 0.5 s.
    invoker->Invoke("Fire", 0.3f);
    invoker->Invoke("Other", 0.3f);
    invoker->Invoke("Fire", 0.5f);
    EXPECT_TRUE(invoker->IsInvoking("Fire"));
    e.Step(0.1f);
    invoker->CancelInvoke("Fire");
    EXPECT_FALSE(invoker->IsInvoking("Fire"));
    EXPECT_TRUE(invoker->IsInvoking("Other"));
    e.StepFrames(10, 0.1f);
    // Asked before frame 1 with a delay of 0.3 s, so it runs in frame 3.
    EXPECT_EQ(invoker->calls, std::vector<std::string>{"Other@3"});
    EXPECT_FALSE(invoker->IsInvoking("Other"));

    invoker->Invoke("Fire", 0.1f);
    invoker->Invoke("Other", 0.1f);
    // Without a name, every waiting call of the component is dropped. The single "Other" seen
    // later comes from the Invoke after it.
    invoker->CancelInvoke();
    invoker->SetEnabled(false);
    invoker->Invoke("Other", 0.1f);  // a disabled component's delayed calls still run
    e.StepFrames(5, 0.1f);
    // Eleven frames had run when the last call was made, and 0.1 s more leads to frame 12.
    EXPECT_EQ(invoker->calls, (std::vector<std::string>{"Other@3", "Other@12"}));
}

TEST(EngineInvokeTest, UnknownNameLogsOneLineAndRunsNothing) {
    Engine e;
    auto* invoker = e.CreateObject("O").AddComponent<TestInvoker>();
    invoker->Invoke("Nope", 0.1f);
    e.StepFrames(5, 0.1f);
    EXPECT_TRUE(invoker->calls.empty());
    // Exactly one line after five frames: the unknown name is reported once, not in each frame.
    // The line has to give both the name and the component type.
    ASSERT_EQ(e.log().Lines().size(), 1u);
    EXPECT_NE(e.log().Lines()[0].find("Nope"), std::string::npos) << e.log().Lines()[0];
    EXPECT_NE(e.log().Lines()[0].find("TestInvoker"), std::string::npos) << e.log().Lines()[0];
}

}  // namespace
}  // namespace gw::test
