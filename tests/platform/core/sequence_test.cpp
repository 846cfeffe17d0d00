// Timed sequences: when they run, resume and stop, and that a stopped one's frame is destroyed.
#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace gw::test {
namespace {

// Holds the coroutine bodies the tests start. A LiveCounter local lives in the coroutine frame, so
// LiveCounter::alive() tells how many of those frames still exist, whether the body finished or
// was cut off. The steps show how far a body got.
class TestSequencer : public Component {
public:
    std::vector<std::string> steps;
    // A test that destroys the component points this at a vector of its own, because steps goes
    // away with the component.
    std::vector<std::string>* out = &steps;  // where the bodies write their steps
    // Stays -1 until WaitThen resumes.
    double resumedAt = -1;
    int polls = 0;
    bool flag = false;

    Sequence WaitThen(float seconds) {
        LiveCounter local;
        out->push_back("begin");
        co_await Wait(seconds);
        resumedAt = engine().time().time;
        out->push_back("end");
    }
    Sequence UnscaledThen(float seconds) {
        LiveCounter local;
        co_await WaitUnscaled(seconds);
        out->push_back("end");
    }
    Sequence EachFrame(int n) {
        LiveCounter local;
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            out->push_back(std::to_string(engine().time().frameCount));
        }
    }
    Sequence UntilFlag() {
        LiveCounter local;
        // Counts its own calls, so a test can tell how often the engine evaluates the condition.
        // It captures this, so it may only be called while the component exists.
        auto condition = [this] {
            ++polls;
            return flag;
        };
        co_await WaitUntil(condition);
        out->push_back("end@" + std::to_string(engine().time().frameCount));
    }
    Sequence StopsItself() {
        LiveCounter local;
        out->push_back("begin");
        // Stops the sequence that is running right now. The body cannot be cut off in
        // mid-statement; it goes on to the next co_await and is never resumed, so "end" is not
        // written.
        StopAllSequences();
        co_await Wait(0.1f);
        out->push_back("end");
    }
    Sequence DeactivatesItsObject() {
        LiveCounter local;
        co_await NextFrame();
        // Deactivation ends this sequence too, but the code up to the next co_await still runs, so
        // "deactivated" is written and "end" is not.
        object().SetActive(false);
        out->push_back("deactivated");
        co_await NextFrame();
        out->push_back("end");
    }
    // A local whose destructor reads the component, as guards of a request or a tween do.
    std::string label = "a label long enough to live on the heap";
    struct ExitReport {
        TestSequencer* owner;
        std::vector<std::string>* to;
        // Reads a member of the component, so the frame has to be destroyed before the component's
        // members are.
        ~ExitReport() { to->push_back(owner->label); }
    };
    // The frame keeps only a reference to the vector, so the caller's vector must outlive the
    // sequence. The 100 second wait is far longer than the test runs, so the report is written by
    // destroying the suspended frame, not by finishing the body.
    Sequence ReportsOnExit(std::vector<std::string>& to) {
        ExitReport report{this, &to};
        co_await Wait(100);
    }
    Sequence StartsAnother() {
        out->push_back("outer");
        // The inner body runs up to its first wait inside this call, so its "begin" is written
        // before the outer one suspends.
        StartSequence(WaitThen(0.1f));
        co_await NextFrame();
        out->push_back("outer end");
    }
};

TEST(SequenceTest, StartingRunsTheBodyAtOnceUpToTheFirstWait) {
    Engine e;
    auto* s = e.CreateObject("O").AddComponent<TestSequencer>();
    s->StartSequence(s->WaitThen(1));
    // No frame has been stepped yet, so "begin" can only come from the StartSequence call itself.
    EXPECT_EQ(s->steps, std::vector<std::string>{"begin"});
    EXPECT_EQ(LiveCounter::alive(), 1);
    EXPECT_EQ(s->runningSequences(), 1);
}

TEST(SequenceTest, WaitResumesAfterExactlyItsScaledTime) {
    struct Case {
        float frameDelta, timeScale, seconds;
        int frames;  // frames until it resumes
    };
    // Frames are the wait divided by the scaled delta: 0.5 / 0.1 is 5, and at half speed 0.5 /
    // 0.05 is 10. A wait of 0 still takes one frame. With 1/60 the sum of 30 float deltas may not
    // be exactly 0.5, so that case catches a wait that rounding makes one frame late or early.
    const Case cases[] = {
        {0.1f, 1, 0.5f, 5}, {1.0f / 60, 1, 0.5f, 30}, {0.02f, 1, 0.5f, 25},
        {0.25f, 1, 0.5f, 2}, {0.1f, 0.5f, 0.5f, 10}, {0.1f, 1, 0, 1},
    };
    for (const Case& c : cases) {
        for (bool fromUpdate : {false, true}) {
            SCOPED_TRACE(testing::Message() << "dt " << c.frameDelta << " scale " << c.timeScale << " wait "
                                            << c.seconds << (fromUpdate ? " started in Update" : ""));
            Engine e;
            e.time().timeScale = c.timeScale;
            SceneObject& o = e.CreateObject("O");
            auto* s = o.AddComponent<TestSequencer>();
            auto* hooks = o.AddComponent<TestHooks>();
            e.Step(c.frameDelta);
            if (fromUpdate) {
                hooks->update = [&](TestHooks&) {
                    // Update runs every frame; the check on steps starts the sequence only once,
                    // since WaitThen writes "begin" immediately.
                    if (s->steps.empty()) s->StartSequence(s->WaitThen(c.seconds));
                };
                e.Step(c.frameDelta);
            } else {
                s->StartSequence(s->WaitThen(c.seconds));
            }
            // Also right when the sequence began in Update: the clock still shows that frame's
            // time, and that frame does not count towards the wait.
            const double startedAt = e.time().time;
            // Stops one frame short, where only "begin" may be there; the next step must bring
            // "end".
            e.StepFrames(c.frames - 1, c.frameDelta);
            EXPECT_EQ(s->steps.size(), 1u);
            e.Step(c.frameDelta);
            ASSERT_EQ(s->steps.size(), 2u);
            // The maximum matters only for the wait of 0, which ends after one scaled frame, here
            // 0.1 seconds. For the other cases it is the wait itself.
            EXPECT_NEAR(s->resumedAt - startedAt, std::max(c.seconds, c.frameDelta * c.timeScale), 1e-5);
            EXPECT_EQ(LiveCounter::alive(), 0);
            EXPECT_EQ(s->runningSequences(), 0);
        }
    }
}

TEST(SequenceTest, UnscaledWaitRunsDuringPauseAndScaledWaitDoesNot) {
    Engine e;
    e.time().timeScale = 0;
    auto* scaled = e.CreateObject("Scaled").AddComponent<TestSequencer>();
    auto* unscaled = e.CreateObject("Unscaled").AddComponent<TestSequencer>();
    scaled->StartSequence(scaled->WaitThen(0.3f));
    unscaled->StartSequence(unscaled->UnscaledThen(0.3f));
    // Two frames make 0.2 of the 0.3 seconds; the third one completes the unscaled wait even
    // though the time scale is 0.
    e.StepFrames(2, 0.1f);
    EXPECT_TRUE(unscaled->steps.empty());
    e.Step(0.1f);
    EXPECT_EQ(unscaled->steps, std::vector<std::string>{"end"});
    e.StepFrames(100, 0.1f);
    EXPECT_EQ(scaled->steps, std::vector<std::string>{"begin"});
    e.time().timeScale = 1;
    // The scaled wait needs its full 0.3 seconds from here, because the 100 paused frames added
    // nothing to it.
    e.StepFrames(3, 0.1f);
    EXPECT_EQ(scaled->steps, (std::vector<std::string>{"begin", "end"}));
}

TEST(SequenceTest, NextFrameResumesOncePerFrame) {
    Engine e;
    SceneObject& o = e.CreateObject("O");
    auto* between = o.AddComponent<TestSequencer>();
    auto* inside = o.AddComponent<TestSequencer>();
    auto* hooks = o.AddComponent<TestHooks>();
    between->StartSequence(between->EachFrame(3));
    hooks->update = [&](TestHooks&) {
        // Started during frame 2, it must first resume in frame 3 and not again within frame 2,
        // which gives "3" and "4". The one started before any frame gives "1" to "3".
        if (e.time().frameCount == 2) inside->StartSequence(inside->EachFrame(2));
    };
    e.StepFrames(5, 0.02f);
    EXPECT_EQ(between->steps, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(inside->steps, (std::vector<std::string>{"3", "4"}));
}

TEST(SequenceTest, WaitUntilPollsOncePerFrameAndResumesWhenTrue) {
    Engine e;
    auto* s = e.CreateObject("O").AddComponent<TestSequencer>();
    s->StartSequence(s->UntilFlag());
    e.StepFrames(4, 0.02f);
    // Four frames, four polls: starting the sequence does not poll by itself.
    EXPECT_EQ(s->polls, 4);
    EXPECT_TRUE(s->steps.empty());
    s->flag = true;
    e.Step(0.02f);
    // The poll that sees the flag resumes the body in that same frame, the fifth. Afterwards the
    // count must stay at 5, since a finished wait is polled no more.
    EXPECT_EQ(s->steps, std::vector<std::string>{"end@5"});
    e.StepFrames(3, 0.02f);
    EXPECT_EQ(s->polls, 5);
}

TEST(SequenceTest, DestroyOrDeactivationMidWaitEndsTheSequenceForGood) {
    using Act = void (*)(Engine&, SceneObject& parent, SceneObject& o, TestSequencer&);
    struct Case {
        const char* name;
        Act act;
        // True where the component survives the act, so that it can be reactivated and checked for
        // a sequence that comes back.
        bool deactivates;
    };
    const Case cases[] = {
        {"component destroyed", [](Engine& e, SceneObject&, SceneObject&, TestSequencer& s) { e.Destroy(s); }, false},
        {"object destroyed", [](Engine& e, SceneObject&, SceneObject& o, TestSequencer&) { e.Destroy(o); }, false},
        {"parent destroyed", [](Engine& e, SceneObject& p, SceneObject&, TestSequencer&) { e.Destroy(p); }, false},
        {"object deactivated", [](Engine&, SceneObject&, SceneObject& o, TestSequencer&) { o.SetActive(false); }, true},
        {"parent deactivated", [](Engine&, SceneObject& p, SceneObject&, TestSequencer&) { p.SetActive(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        SceneObject& parent = e.CreateObject("P");
        SceneObject& o = e.CreateObject("O");
        o.SetParent(&parent);
        auto* s = o.AddComponent<TestSequencer>();
        std::vector<std::string> steps;
        s->out = &steps;
        Ref<Component> alive = s->ref();
        s->StartSequence(s->WaitThen(0.5f));
        e.StepFrames(2, 0.1f);
        // Acts after 0.2 of the 0.5 seconds, while the body is suspended in its wait.
        c.act(e, parent, o, *s);
        if (c.deactivates) {
            EXPECT_EQ(LiveCounter::alive(), 0);  // at once
        }
        // For the destroy cases the frame is checked only after this step; for deactivation it had
        // to be gone before it.
        e.Step(0.1f);
        EXPECT_EQ(LiveCounter::alive(), 0);
        EXPECT_EQ(alive.alive(), c.deactivates);
        if (c.deactivates) {
            // Either the parent or the object may be the inactive one, so both are switched on
            // again. The stopped sequence must not return with them.
            parent.SetActive(true);
            o.SetActive(true);
            EXPECT_EQ(s->runningSequences(), 0);
        }
        // One more second, well past the 0.3 that were left of the wait, so a surviving sequence
        // would have written "end".
        e.StepFrames(10, 0.1f);
        EXPECT_EQ(steps, std::vector<std::string>{"begin"});
    }
}

TEST(SequenceTest, DisablingTheComponentDoesNotStopIt) {
    Engine e;
    auto* s = e.CreateObject("O").AddComponent<TestSequencer>();
    s->StartSequence(s->WaitThen(0.3f));
    // Unlike deactivating the object, disabling only the component leaves its sequences running:
    // three frames of 0.1 finish the wait.
    s->SetEnabled(false);
    e.StepFrames(3, 0.1f);
    EXPECT_EQ(s->steps, (std::vector<std::string>{"begin", "end"}));
}

TEST(SequenceTest, StoppingFromInsideARunningSequenceIsSafe) {
    Engine e;
    auto* s = e.CreateObject("O").AddComponent<TestSequencer>();
    s->StartSequence(s->StopsItself());
    EXPECT_EQ(s->steps, std::vector<std::string>{"begin"});
    e.StepFrames(5, 0.1f);
    EXPECT_EQ(s->steps, std::vector<std::string>{"begin"});
    EXPECT_EQ(LiveCounter::alive(), 0);

    // Deactivating its own object from inside: the body runs on to its next wait, then never again.
    s->steps.clear();
    s->StartSequence(s->DeactivatesItsObject());
    // The first part of the body wrote nothing; this frame resumes it, and it then switches off
    // its own object.
    e.Step(0.1f);
    EXPECT_EQ(s->steps, std::vector<std::string>{"deactivated"});
    EXPECT_EQ(LiveCounter::alive(), 0);
    s->object().SetActive(true);
    e.StepFrames(3, 0.1f);
    EXPECT_EQ(s->steps, std::vector<std::string>{"deactivated"});

    // A sequence may start another from its body; both run.
    s->steps.clear();
    s->StartSequence(s->StartsAnother());
    EXPECT_EQ(s->steps, (std::vector<std::string>{"outer", "begin"}));
    EXPECT_EQ(s->runningSequences(), 2);
    // One frame of 0.1 satisfies both waits, the NextFrame and the 0.1 seconds. The outer
    // sequence, started first, also resumes first.
    e.Step(0.1f);
    EXPECT_EQ(s->steps, (std::vector<std::string>{"outer", "begin", "outer end", "end"}));
    EXPECT_EQ(LiveCounter::alive(), 0);
}

TEST(SequenceTest, SequenceStartedOnAnInactiveObjectDoesNotRun) {
    Engine e;
    SceneObject& o = e.CreateObject("O");
    auto* s = o.AddComponent<TestSequencer>();
    o.SetActive(false);
    // Calling WaitThen only creates the sequence; its body runs when StartSequence lets it. Here
    // it is refused, so not even "begin" is written, and reactivating the object later does not
    // start it.
    s->StartSequence(s->WaitThen(0.1f));
    EXPECT_TRUE(s->steps.empty());
    EXPECT_EQ(s->runningSequences(), 0);
    EXPECT_EQ(LiveCounter::alive(), 0);
    o.SetActive(true);
    e.StepFrames(3, 0.1f);
    EXPECT_TRUE(s->steps.empty());
}

TEST(SequenceTest, EngineTeardownDestroysSuspendedSequencesWhileTheirComponentIsWhole) {
    // Declared outside the engine's block because ExitReport writes to it while the engine is
    // being torn down.
    std::vector<std::string> seen;
    {
        Engine e;
        auto* s = e.CreateObject("O").AddComponent<TestSequencer>();
        s->StartSequence(s->WaitThen(10));
        s->StartSequence(s->UntilFlag());
        s->StartSequence(s->ReportsOnExit(seen));
        e.Step(0.1f);
        // Three sequences are suspended, but ReportsOnExit has no LiveCounter, so the count is 2.
        EXPECT_EQ(LiveCounter::alive(), 2);
    }
    EXPECT_EQ(LiveCounter::alive(), 0);
    EXPECT_EQ(seen, std::vector<std::string>{"a label long enough to live on the heap"});
}

}  // namespace
}  // namespace gw::test
