#include "lifting/mixture_fill.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace gw {
namespace {

// The collision reports are handed in directly, after a frame of a chosen length; real particles
// reaching a form are in the mixer scenario.
struct Form {
    Engine engine;
    MixtureFill* fill = nullptr;
    SceneObject* surface = nullptr;
    int completed = 0;

    Form(float startY, float maxFill, float frame = 0.02f) {
        fill = engine.CreateObject("Stream").AddComponent<MixtureFill>();
        fill->max_fill = maxFill;
        fill->OnFillCompleted.AddListener([this] { ++completed; });
        SceneObject& form = engine.CreateObject("Form");
        form.node().SetPosition({0, 3, 0});
        surface = &engine.CreateObject("Concrete");
        surface->tag = "Player";
        surface->SetParent(&form, false);
        surface->node().SetLocalPosition({0.5f, startY, -1});
        engine.Step(frame);
    }
    float y() const { return surface->node().localPosition().y; }
    void Report(int times = 1) {
        for (int i = 0; i < times; ++i) fill->OnParticleCollision(*surface);
    }
};

TEST(MixtureFill, AtTheTopAlreadyCompletesAtTheFirstReportWithoutMoving) {
    Form f(0, 0);
    f.Report();
    EXPECT_EQ(f.completed, 1);
    EXPECT_EQ(f.y(), 0);
    EXPECT_FALSE(f.fill->fillOpen());
    f.Report(5);
    EXPECT_EQ(f.completed, 1);
    EXPECT_EQ(f.y(), 0);
}

// Each report raises the surface by filling_speed x the frame's delta, and the report that finds
// it at or above max_fill closes filling for good, so it can end up to one increment above.
TEST(MixtureFill, RisesPerReportUntilFullThenCompletesOnce) {
    Form f(0, 0.05f);
    int rises = 0;
    while (f.completed == 0 && rises < 100) {
        const float before = f.y();
        f.Report();
        if (f.completed) break;
        EXPECT_NEAR(f.y() - before, 0.1f * 0.02f, 1e-7);
        ++rises;
    }
    EXPECT_EQ(f.completed, 1);
    EXPECT_GE(rises, 25);
    EXPECT_LE(rises, 26);
    const float full = f.y();
    EXPECT_GE(full, 0.05f);
    EXPECT_LE(full, 0.05f + 0.002f + 1e-6f);
    f.Report(10);
    EXPECT_EQ(f.completed, 1);
    EXPECT_EQ(f.y(), full);
    EXPECT_EQ(f.surface->node().localPosition().x, 0.5f);
    EXPECT_EQ(f.surface->node().localPosition().z, -1);
}

TEST(MixtureFill, FollowsTheFrameDeltaAndIgnoresOtherTags) {
    Form f(0, 1, 0.05f);
    f.fill->filling_speed = 0.4f;
    f.Report();
    EXPECT_NEAR(f.y(), 0.4f * 0.05f, 1e-7);

    f.surface->tag = "Untagged";
    f.Report(3);
    EXPECT_NEAR(f.y(), 0.4f * 0.05f, 1e-7);
    f.fill->otherTag = "Untagged";
    f.Report();
    EXPECT_NEAR(f.y(), 2 * 0.4f * 0.05f, 1e-7);
    EXPECT_EQ(f.completed, 0);
}

}  // namespace
}  // namespace gw
