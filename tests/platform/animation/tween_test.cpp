/*
 * Tests the tween core without an engine: first the easing functions as plain maths, then
 * TweenManager ticked by hand. A tween is made by To or FromTo with a target pointer, a weak
 * lifetime handle, a getter and a setter; Tick moves it on by scaled or unscaled time. The fixture
 * writes reads, writes and callbacks into one list of events, so tests can check their order as
 * well as the values. Many cases kill, clear or create tweens from inside a callback, because the
 * manager has to survive changes to its own set during a tick.
 */
#include "platform/animation/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

namespace gw {
namespace {

// Kept by hand: an ease added to the enumeration must be added here too, or the endpoint and name
// tests will pass over it.
constexpr Ease kAllEases[] = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,     Ease::InOutSine, Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,    Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InExpo,    Ease::OutExpo,     Ease::InOutExpo, Ease::InCirc,     Ease::OutCirc,
    Ease::InOutCirc, Ease::InBack,     Ease::OutBack,     Ease::InOutBack, Ease::InElastic,  Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,  Ease::InOutBounce,
};

// The ends are compared exactly because a finished tween must rest on its end value, and times
// outside 0 to 1 clamp to the ends. Just inside them the tolerance leaves room for steep curves:
// OutCirc, sqrt(1 - (t - 1)^2), is already about 0.0014 at one millionth.
TEST(EaseTest, EveryEaseHitsItsEndpointsExactlyAndApproachesThemContinuously) {
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        // The formulas themselves must meet the fixed endpoints, or tweens would jump on their first/last tick.
        EXPECT_NEAR(EaseValue(ease, 1e-6f), 0.0f, 5e-3f);
        EXPECT_NEAR(EaseValue(ease, 1.0f - 1e-6f), 1.0f, 5e-3f);
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
    }
}

// The OutBounce rows fall in three different pieces of the curve; at 0.25, for example, 7.5625 *
// 0.0625 = 0.47265625. In and out forms mirror each other: InBounce at 0.5 is 1 - 0.765625 =
// 0.234375, and OutBack at 0.8 is 1 minus InBack at 0.2.
TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(3.14159265f / 4.0f)},
        {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4.0f)},
        {Ease::InExpo, 0.5f, 1.0f / 32.0f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::OutBounce, 0.25f, 0.47265625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InBack, 0.2f, -0.04645056f},
        {Ease::OutBack, 0.8f, 1.04645056f},
        // Every in-out curve is symmetric and passes the middle at one half.
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InOutQuart, 0.5f, 0.5f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
    // Back and elastic curves leave the range 0 to 1 on the way, so the result must not be clamped
    // between the ends.
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1.0f);
}

// Parsing needs the whole name in exact case: a lower-case form, an empty string and a name with
// an extra letter all give no value rather than a default ease.
TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
    for (Ease ease : kAllEases) {
        const auto parsed = EaseFromName(EaseName(ease));
        ASSERT_TRUE(parsed.has_value()) << EaseName(ease);
        EXPECT_EQ(*parsed, ease);
    }
    EXPECT_EQ(EaseName(Ease::OutBounce), "OutBounce");
    EXPECT_EQ(EaseFromName("Linear"), Ease::Linear);
    EXPECT_FALSE(EaseFromName("outbounce").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
    EXPECT_FALSE(EaseFromName("OutBounceX").has_value());
}

// The address of value is the target key, so KillTarget(&value) reaches the tweens made by either
// helper. The callbacks point into the fixture, and time passes only when a test ticks the
// manager.
class TweenTest : public ::testing::Test {
protected:
    // A float tween on `value` that records its reads and writes in `events`.
    Tween& FloatTo(float end, float duration, std::weak_ptr<void> alive = {}) {
        // The start value is not passed in but read through the getter, so the place of "get" in
        // events shows when the tween really began.
        return tweens.To(
            &value, std::move(alive),
            [this] {
                events.push_back("get");
                return value;
            },
            [this](float v) {
                value = v;
                events.push_back("set " + std::to_string(v));
            },
            end, duration);
    }
    // Takes its start value up front and records nothing itself, which leaves events to the
    // callbacks a test attaches.
    Tween& FloatFromTo(float start, float end, float duration) {
        return tweens.FromTo(
            &value, {}, [this] { return value; }, [this](float v) { value = v; }, start, end, duration);
    }
    // Passes the same delta as scaled and unscaled time. Tests that need the two to differ call
    // Tick directly.
    void Step(int ticks, float delta) {
        for (int i = 0; i < ticks; ++i) tweens.Tick(delta, delta);
    }
    std::function<void()> Record(std::string name) {
        // The name is captured by value because the returned function runs in a later tick, after
        // the parameter is gone.
        return [this, name] { events.push_back(name); };
    }

    TweenManager tweens;
    float value = 0.0f;
    std::vector<std::string> events;
};

// At 60 ticks a second the first loop runs ticks 1 to 60, the second 61 to 119, and the last Tick
// is number 120. Rounding in the summed deltas must neither finish the tween at 119 nor leave it
// waiting for 121.
TEST_F(TweenTest, TwoSecondsOfFixedTicksCompleteExactlyOnTheLastTickWithTheEndValue) {
    // 1/60 rounds up in float and 1/50 rounds down: both must finish on the tick that reaches 2 s.
    for (int rate : {60, 50, 30}) {
        SCOPED_TRACE(rate);
        const float delta = 1.0f / static_cast<float>(rate);
        const int ticks = 2 * rate;
        int completedOnTick = 0;
        // Declared outside the loops so that OnComplete can note the current tick, and so that the
        // second loop goes on where the first stopped.
        int tick = 0;
        // 0.1 + 0.6 * 1 is not 0.7f in float: the end value must be written itself.
        Tween& tween = FloatFromTo(0.1f, 0.7f, 2.0f).OnComplete([&] { completedOnTick = tick; });
        for (tick = 1; tick <= ticks / 2; ++tick) tweens.Tick(delta, delta);
        // Default ease is out-quad: three quarters of the way at half time.
        EXPECT_NEAR(value, 0.1f + 0.6f * 0.75f, 1e-4f);
        for (; tick < ticks; ++tick) tweens.Tick(delta, delta);
        EXPECT_EQ(completedOnTick, 0);
        EXPECT_TRUE(tween.IsActive());
        EXPECT_NE(value, 0.7f);
        tweens.Tick(delta, delta);
        EXPECT_EQ(completedOnTick, ticks);
        EXPECT_EQ(value, 0.7f);
        EXPECT_EQ(tweens.ActiveCount(), 0);
    }
}

// Two ticks make 0.4 s, still inside the delay. The third reaches 0.6 s, and the 0.1 s left over
// is not lost: from 0.5 towards 1 it gives 0.5 + 0.5 * 0.1 = 0.55. The getter runs before OnStart,
// and OnUpdate follows the write.
TEST_F(TweenTest, DelayComesFirstThenStartReadsTheValueAndLeftoverTimeCarriesOver) {
    FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(Record("start")).OnUpdate(Record("update"));
    value = 0.0f;
    Step(2, 0.2f);
    EXPECT_TRUE(events.empty());
    value = 0.5f;  // the start value is read when the delay is over, not when the tween was made
    Step(1, 0.2f);  // 0.6 s: 0.1 s into the tween
    const std::vector<std::string> expected = {"get", "start", "set " + std::to_string(0.55f), "update"};
    EXPECT_EQ(events, expected);
    EXPECT_NEAR(value, 0.55f, 1e-5f);
}

// The second tick brings the time to exactly 0.1 s, with nothing left over, and that is enough to
// start and finish. A tween without length still goes through the full sequence, including OnStart
// and one write.
TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstTickAfterTheDelay) {
    FloatTo(3.0f, 0.0f).SetDelay(0.1f).OnStart(Record("start")).OnUpdate(Record("update")).OnComplete(
        Record("complete"));
    Step(1, 0.05f);
    EXPECT_TRUE(events.empty());
    Step(1, 0.05f);
    const std::vector<std::string> expected = {"get", "start", "set " + std::to_string(3.0f), "update", "complete"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, ScaledTweensFreezeAtTimeScaleZeroWhileUnscaledOnesRun) {
    float frozen = 0.0f;
    bool frozenStarted = false;
    tweens.To(&frozen, {}, [&] { return frozen; }, [&](float v) { frozen = v; }, 1.0f, 1.0f)
        .OnStart([&] { frozenStarted = true; });
    FloatTo(1.0f, 1.0f).SetUnscaled();
    // Tick takes the scaled delta first and the unscaled one second. Four ticks give one unscaled
    // second and no scaled time at all, so the first tween has not even started.
    for (int i = 0; i < 4; ++i) tweens.Tick(0.0f, 0.25f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(frozen, 0.0f);
    EXPECT_FALSE(frozenStarted);
    EXPECT_EQ(tweens.ActiveCount(), 1);
    tweens.Tick(0.5f, 0.5f);
    EXPECT_TRUE(frozenStarted);
    EXPECT_GT(frozen, 0.0f);
}

// Pausing keeps the elapsed time. The second that passes while paused is not made up later: one
// tick after Play the value is 0.5, not 1.
TEST_F(TweenTest, PausedTweensDoNotAdvance) {
    Tween& tween = FloatFromTo(0.0f, 1.0f, 1.0f).SetEase(Ease::Linear);
    Step(1, 0.25f);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    Step(4, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.25f);
    tween.Play();
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, KillTargetWithoutCompletingLeavesTheValueAndCallsNothing) {
    float other = 0.0f;
    FloatFromTo(0.0f, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Record("complete"));
    FloatFromTo(0.0f, 1.0f, 1.0f).SetDelay(5.0f).OnStart(Record("delayed start"));
    tweens.FromTo(&other, {}, [&] { return other; }, [&](float v) { other = v; }, 0.0f, 1.0f, 1.0f);
    Step(2, 0.25f);
    // Both tweens on value count, also the one still in its delay. The tween on other has a
    // different key and runs on to its end. A second kill finds nothing and returns 0.
    EXPECT_EQ(tweens.KillTarget(&value), 2);
    const float atKill = value;
    Step(8, 0.25f);
    EXPECT_EQ(value, atKill);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(other, 1.0f);
    EXPECT_EQ(tweens.KillTarget(&value), 0);
}

TEST_F(TweenTest, KillCompletingJumpsToTheEnd) {
    Tween& running = FloatFromTo(0.0f, 4.0f, 1.0f).OnComplete(Record("complete"));
    Step(1, 0.25f);
    // Kill with true writes the end value and calls OnComplete at once, outside any tick. The
    // tween is then inactive, which is why the later KillTarget counts one tween and not two.
    running.Kill(true);
    EXPECT_EQ(value, 4.0f);
    EXPECT_FALSE(running.IsActive());
    // Still in its delay: it starts (reads its start, OnStart) and finishes at once.
    FloatTo(9.0f, 1.0f).SetDelay(3.0f).OnStart(Record("start")).OnComplete(Record("complete 2"));
    EXPECT_EQ(tweens.KillTarget(&value, true), 1);
    EXPECT_EQ(value, 9.0f);
    const std::vector<std::string> expected = {"complete", "get", "start", "set " + std::to_string(9.0f),
                                               "complete 2"};
    EXPECT_EQ(events, expected);
    // One more tick must add no events: a tween finished by a kill does not complete a second
    // time.
    Step(1, 0.25f);
    EXPECT_EQ(events.size(), expected.size());
}

// Covers a hand-over on one target: OnUpdate kills the running tween and starts another with the
// same key. The dead tween must not write or complete again, and the new one must not run in the
// tick that made it.
TEST_F(TweenTest, StopThenTweenOnTheSameTargetFromInsideACallback) {
    int firstWrites = 0;
    bool firstCompleted = false;
    tweens.FromTo(&value, {}, [&] { return value; }, [&](float v) {
        value = v;
        ++firstWrites;
    }, 0.0f, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .OnUpdate([&] {
            if (value < 0.5f) return;
            EXPECT_EQ(tweens.KillTarget(&value), 1);
            FloatTo(-1.0f, 1.0f).SetEase(Ease::Linear).OnStart(Record("second start"));
        })
        .OnComplete([&] { firstCompleted = true; });
    Step(2, 0.25f);  // the first tween reaches 0.5 and hands over
    EXPECT_EQ(firstWrites, 2);
    EXPECT_TRUE(events.empty());  // the new tween waits for the next tick
    Step(1, 0.25f);
    EXPECT_EQ(firstWrites, 2);
    EXPECT_FALSE(firstCompleted);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "get");
    EXPECT_EQ(events[1], "second start");
    // The second tween starts from the 0.5 it finds, so a quarter of the way to -1 is 0.5 - 1.5 *
    // 0.25 = 0.125.
    EXPECT_FLOAT_EQ(value, 0.5f + (-1.0f - 0.5f) * 0.25f);
    Step(3, 0.25f);
    EXPECT_EQ(value, -1.0f);
    EXPECT_FALSE(firstCompleted);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, KillingItselfFromItsOwnCallbacksStopsEverythingAfter) {
    // A pointer lets the callbacks name their own tween. They first run inside Step, after the
    // assignment has finished.
    Tween* self = nullptr;
    // A kill in OnStart comes before the first write, so neither the update nor the completion may
    // follow, however many ticks pass.
    self = &FloatFromTo(0.0f, 1.0f, 1.0f).OnStart([&] { self->Kill(); }).OnUpdate(Record("update")).OnComplete(
        Record("complete"));
    Step(5, 0.25f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(value, 0.0f);

    self = &FloatFromTo(0.0f, 1.0f, 1.0f).OnUpdate([&] { self->Kill(); }).OnComplete(Record("complete"));
    Step(5, 0.25f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tweens.ActiveCount(), 0);

    // Killed by the OnUpdate that follows the final write: the end is there, OnComplete never comes.
    self = &FloatFromTo(0.0f, 1.0f, 0.5f).OnUpdate([&] {
        if (value == 1.0f) self->Kill();
    }).OnComplete(Record("complete"));
    Step(3, 0.25f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(events.empty());
}

// The first tween ends on tick 2 and creates the next one there. The loop leaves tick at 3, which
// is the number the new tween's OnStart must record.
TEST_F(TweenTest, ATweenMadeInOnCompleteStartsOnTheNextTick) {
    int tick = 0;
    int secondStartedOnTick = 0;
    Tween* first = &FloatFromTo(0.0f, 1.0f, 0.5f);
    first->OnComplete([&] {
        EXPECT_FALSE(first->IsActive());  // the reference outlives the tick in which it finished
        FloatTo(0.0f, 0.5f).OnStart([&] { secondStartedOnTick = tick; });
        // The finished tween has already left the count when its OnComplete runs, so this is the
        // new tween alone.
        EXPECT_EQ(tweens.ActiveCount(), 1);
    });
    for (tick = 1; tick <= 2; ++tick) tweens.Tick(0.25f, 0.25f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(secondStartedOnTick, 0);
    tweens.Tick(0.25f, 0.25f);
    EXPECT_EQ(secondStartedOnTick, 3);
    EXPECT_LT(value, 1.0f);
}

// From 10 to 350 degrees the short way is 20 degrees through 0, or 2 degrees a tick. The two
// quaternions have w of opposite sign, so plain interpolation of them would go the long way round.
TEST_F(TweenTest, QuaternionsTurnTheShortWay) {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::quat from = glm::angleAxis(glm::radians(10.0f), up);
    const glm::quat to = glm::angleAxis(glm::radians(350.0f), up);
    glm::quat rotation = from;
    float smallestAngle = 360.0f;
    float largestAngle = 0.0f;
    tweens.To(&rotation, {}, [&] { return rotation; }, [&](glm::quat q) {
        rotation = q;
        // Angle away from no rotation at all; the long way would pass 180 degrees.
        const float angle = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(q.w))));
        smallestAngle = std::min(smallestAngle, angle);
        largestAngle = std::max(largestAngle, angle);
    }, to, 1.0f).SetEase(Ease::Linear);
    Step(10, 0.1f);
    EXPECT_LT(smallestAngle, 0.1f);  // passes 0 degrees at half time
    EXPECT_LT(largestAngle, 10.01f);
    // The last write is the caller's own quaternion, with its original sign, so an exact
    // comparison holds.
    EXPECT_EQ(rotation, to);
}

// A tick that lands exactly on the border between two loops belongs to the next one: Restart shows
// 0 on the fourth tick, not 1, while Yoyo shows 1 and turns back. The very last tick stays on the
// end, which for an even number of yoyo loops is the start value.
TEST_F(TweenTest, LoopsRestartAndYoyo) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<float> values;  // after each tick of 0.25 s over a 1 s linear tween from 0 to 1
    };
    const Case cases[] = {
        {"restart twice", 2, LoopType::Restart, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        {"yoyo twice ends at the start", 2, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}},
        {"yoyo three times", 3, LoopType::Yoyo,
         {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int completions = 0;
        std::vector<float> seen;
        FloatFromTo(0.0f, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
            // The value is stored after Step returns, so during the final tick seen is still one
            // entry short.
            EXPECT_EQ(seen.size() + 1, c.values.size());  // only after the last loop
        });
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            Step(1, 0.25f);
            seen.push_back(value);
        }
        ASSERT_EQ(seen.size(), c.values.size());
        for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.values[i], 1e-6f) << "tick " << i + 1;
        EXPECT_EQ(seen.back(), c.values.back());
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(tweens.ActiveCount(), 0);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    bool completed = false;
    FloatFromTo(0.0f, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    // 1000 ticks of 0.1 s make 100 s, or 200 loops of half a second; the single tick after them
    // spans two million.
    Step(1000, 0.1f);
    tweens.Tick(1e6f, 1e6f);  // a huge tick passes many loops at once
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

// The tween holds its target weakly, so resetting the last shared_ptr is what ends it. The second
// tween's delay would run out in exactly the tick after the reset, yet it must not start. Even a
// completing kill then finds nothing to finish.
TEST_F(TweenTest, ExpiredTargetsAreDroppedSilently) {
    auto target = std::make_shared<int>(0);
    FloatTo(1.0f, 1.0f, target).OnUpdate(Record("update")).OnComplete(Record("complete"));
    FloatTo(1.0f, 1.0f, target).SetDelay(0.5f).OnStart(Record("delayed start"));
    Step(1, 0.25f);
    ASSERT_FALSE(events.empty());
    events.clear();
    const float before = value;
    target.reset();
    Step(1, 0.25f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(value, before);
    EXPECT_EQ(tweens.KillTarget(&value, true), 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, TargetDestroyedInsideACallbackStopsTheRestOfThatTick) {
    auto target = std::make_shared<int>(0);
    // The first tick writes and then loses its target in OnUpdate. Liveness therefore has to be
    // checked again after callbacks, not just once when the tween is made.
    FloatTo(1.0f, 0.5f, target).OnUpdate([&] { target.reset(); }).OnComplete(Record("complete"));
    Step(2, 0.25f);  // the finishing tick would write the end and call OnComplete: both skipped
    EXPECT_EQ(events.size(), 2u);  // get and the first write only
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// Clear runs while the manager is still going through its tweens, so the second one must be
// skipped in that same tick. The last lines clear a tween that has not been ticked yet.
TEST_F(TweenTest, ClearFromInsideACallbackIsSafe) {
    float other = 0.0f;
    FloatFromTo(0.0f, 1.0f, 1.0f).OnUpdate([&] { tweens.Clear(); });
    tweens.FromTo(&other, {}, [&] { return other; }, [&](float v) { other = v; }, 0.0f, 1.0f, 1.0f);
    Step(3, 0.25f);
    EXPECT_EQ(other, 0.0f);  // killed before its turn in the same tick
    EXPECT_EQ(tweens.ActiveCount(), 0);
    FloatFromTo(0.0f, 1.0f, 1.0f);
    tweens.Clear();
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// At a quarter of the time x is 4 * 0.25 = 1 and z is -4 + 4 * 0.25 = -3, while y has equal ends
// and stays at 2.
TEST_F(TweenTest, VectorsInterpolatePerComponent) {
    glm::vec3 position(0.0f);
    tweens.FromTo(&position, {}, [&] { return position; }, [&](glm::vec3 v) { position = v; },
                  glm::vec3(0.0f, 2.0f, -4.0f), glm::vec3(4.0f, 2.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear);
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    EXPECT_FLOAT_EQ(position.y, 2.0f);
    EXPECT_FLOAT_EQ(position.z, -3.0f);
}

}  // namespace
}  // namespace gw
