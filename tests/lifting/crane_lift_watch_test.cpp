// Runs each crane's lift scenario frame by frame and watches the hook and its rope throughout: the
// scenario's own checks must hold, the hook may not shake back and forth from frame to frame
// (jitter), jolt by more than a winch starting or stopping at full speed, leave its rope's reach
// or fly off (explosion).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/scenario/file.h"
#include "app/scenario/run.h"
#include "app/scenario/step_kinds.h"
#include "platform/core/engine.h"
#include "platform/physics/rope.h"
#include "platform/services/scene_manager.h"

namespace gw {
namespace {

struct Watch {
    const char* scenario;
    const char* hook;
    // Where a hook that is placed rather than hung must be every frame (the gantry's crab moves it
    // as fast as its controls say, starting and stopping at once), or null for a hook on a rope.
    const char* followPoint;
};

struct Record {
    float worstJitter = 0;    // largest back-and-forth: the smaller of two opposed frame steps, metres
    float worstJerk = 0;      // largest |p(n+1) - 2 p(n) + p(n-1)| of the hook, metres
    float worstStretch = -1;  // largest distance beyond the rope's extension
    float worstFollow = 0;    // largest distance of a placed hook from its follow point
    float worstSpeed = 0;
    long long frames = 0;
    long long jerkFrame = 0;
};

Record RunWatched(const Watch& w) {
    Record rec;
    const std::string path = std::string(GW_SOURCE_DIR) + "/tests/scenarios/lifting/" + w.scenario;
    auto file = ReadScenarioFile(path);
    EXPECT_TRUE(file.ok()) << (file.ok() ? "" : file.error());
    if (!file.ok()) return rec;
    Engine engine;
    std::ostringstream out;
    ScenarioRun run(engine, *file, out);
    engine.time().fixedDeltaTime = static_cast<float>(1.0 / file->physicsRate);
    engine.dataRoot = std::string(GW_SOURCE_DIR) + "/data";
    Status s = engine.System<SceneManager>().SetBuild(file->build);
    if (s) s = engine.System<SceneManager>().LoadNow(0);
    EXPECT_TRUE(s) << (s ? "" : s.error());
    if (!s) return rec;

    glm::vec3 p1{0}, p2{0};
    int have = 0;
    auto sample = [&] {
        SceneObject* hook = engine.FindPath(w.hook);
        if (!hook) {
            ADD_FAILURE() << w.hook << " is gone after frame " << rec.frames;
            return;
        }
        const glm::vec3 p = hook->node().position();
        if (have >= 2) {
            const float jerk = glm::length(p - 2.0f * p1 + p2);
            const glm::vec3 step = p - p1, before = p1 - p2;
            if (glm::dot(step, before) < 0)
                rec.worstJitter = std::max(rec.worstJitter, std::min(glm::length(step), glm::length(before)));
            if (jerk > rec.worstJerk) {
                rec.worstJerk = jerk;
                rec.jerkFrame = rec.frames;
            }
        }
        if (have >= 1) rec.worstSpeed = std::max(rec.worstSpeed, glm::length(p - p1) * static_cast<float>(file->frameRate));
        p2 = p1;
        p1 = p;
        have = std::min(have + 1, 2);
        if (w.followPoint) {
            if (SceneObject* f = engine.FindPath(w.followPoint))
                rec.worstFollow = std::max(rec.worstFollow, glm::length(p - f->node().position()));
        } else {
            Rope* rope = engine.FindObjectOfType<Rope>();
            if (rope && rope->attached())
                rec.worstStretch = std::max(rec.worstStretch, glm::length(p - rope->topPosition()) - rope->extension());
        }
    };

    ScenarioStep oneFrame;
    oneFrame.kind = FindStepKind("frames");
    oneFrame.body = Json{{"frames", 1}};
    for (const ScenarioStep& step : file->steps) {
        long long frames = -1;
        if (step.Is("frames")) frames = step.value().get<long long>();
        if (step.Is("seconds")) frames = std::llround(step.value().get<double>() * file->frameRate);
        if (frames < 0) {
            StepOutcome r = run.Run(step);
            EXPECT_TRUE(r.passed()) << r.message << "\n" << out.str();
            if (!r.passed()) return rec;
            continue;
        }
        oneFrame.index = step.index;
        for (long long i = 0; i < frames; ++i) {
            StepOutcome r = run.Run(oneFrame);
            EXPECT_TRUE(r.passed()) << r.message;
            if (!r.passed()) return rec;
            ++rec.frames;
            sample();
        }
    }
    return rec;
}

TEST(CraneLiftWatch, HookAndRopeStayStableForTheWholeLift) {
    const Watch watches[] = {
        {"tower_crane_lift.scenario.json", "Crane/Hook", nullptr},
        {"mobile_crane_lift.scenario.json", "Crane/Hook", nullptr},
        {"crane_trailer_lift.scenario.json", "Crane/Hook", nullptr},
        {"boom_rod_crane_lift.scenario.json", "Crane/Hook", nullptr},
        {"gantry_crane_lift.scenario.json", "Crane/Hook", "Crane/Gantry/Crab/Rope/FollowPoint"},
    };
    for (const Watch& w : watches) {
        SCOPED_TRACE(w.scenario);
        const Record r = RunWatched(w);
        EXPECT_GT(r.frames, 500);
        EXPECT_LT(r.worstSpeed, 5.0f);
        if (w.followPoint) {
            EXPECT_LT(r.worstFollow, 1e-4f);
        } else {
            // A smooth swing turns back with steps of a few millimetres; the hoists start and stop
            // on a ramp, so no frame jolts the hook by more than a couple of centimetres.
            EXPECT_LT(r.worstJitter, 0.01f);
            EXPECT_LT(r.worstJerk, 0.03f) << "at frame " << r.jerkFrame;
            EXPECT_LT(r.worstStretch, 0.05f);
        }
        std::printf("%s: %lld frames, jitter %.4f m, jolt %.4f m at frame %lld, stretch %.4f m, off follow point %.5f m, "
                    "top speed %.2f m/s\n",
                    w.scenario, r.frames, r.worstJitter, r.worstJerk, r.jerkFrame, r.worstStretch, r.worstFollow,
                    r.worstSpeed);
    }
}

}  // namespace
}  // namespace gw
