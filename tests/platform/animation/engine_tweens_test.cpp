// Node tweens driven by the engine's clock: each kind moves the right value, rotations take the
// short way, a kill stops without completing, and a destroyed object's tweens stop silently.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/core/math.h"
#include "platform/animation/node_tweens.h"

namespace gw::test {
namespace {

// Runs each row on a fresh engine with a one second linear tween, read after half a second and at
// the end. Move works in world space: x starts at 10 + 1 = 11, so halfway to 21 is 16. LocalMove
// ignores the parent and goes from 1 through 2 to 3. The "keeps x" rows check that a single-axis
// tween leaves the other components alone.
TEST(NodeTweenTest, EachKindMovesItsValueOverTheDuration) {
    struct Case {
        const char* name;
        // Plain function pointers are enough because the lambdas capture nothing; the object is
        // passed in, since it is created later, inside the loop.
        Tween& (*start)(SceneObject&);
        float (*read)(SceneObject&);
        float half, end;
        // Set for rows that read degrees, where 359.999 and 0 must count as nearly equal.
        bool angle;
    };
    // The object starts at local (1, 2, 3), scale 1, turned 350 degrees about y, under a parent at (10, 0, 0).
    const Case cases[] = {
        {"Move", [](SceneObject& o) -> Tween& { return tweens::Move(o, {21, 2, 3}, 1); },
         [](SceneObject& o) { return o.node().position().x; }, 16, 21, false},
        {"LocalMove", [](SceneObject& o) -> Tween& { return tweens::LocalMove(o, {3, 2, 3}, 1); },
         [](SceneObject& o) { return o.node().localPosition().x; }, 2, 3, false},
        {"LocalMoveX", [](SceneObject& o) -> Tween& { return tweens::LocalMoveX(o, 5, 1); },
         [](SceneObject& o) { return o.node().localPosition().x; }, 3, 5, false},
        {"LocalMoveY", [](SceneObject& o) -> Tween& { return tweens::LocalMoveY(o, 4, 1); },
         [](SceneObject& o) { return o.node().localPosition().y; }, 3, 4, false},
        {"LocalMoveZ", [](SceneObject& o) -> Tween& { return tweens::LocalMoveZ(o, 7, 1); },
         [](SceneObject& o) { return o.node().localPosition().z; }, 5, 7, false},
        {"LocalMoveY keeps x", [](SceneObject& o) -> Tween& { return tweens::LocalMoveY(o, 4, 1); },
         [](SceneObject& o) { return o.node().localPosition().x; }, 1, 1, false},
        {"Scale", [](SceneObject& o) -> Tween& { return tweens::Scale(o, glm::vec3(3), 1); },
         [](SceneObject& o) { return o.node().localScale().z; }, 2, 3, false},
        {"ScaleY", [](SceneObject& o) -> Tween& { return tweens::ScaleY(o, 5, 1); },
         [](SceneObject& o) { return o.node().localScale().y; }, 3, 5, false},
        {"ScaleY keeps x", [](SceneObject& o) -> Tween& { return tweens::ScaleY(o, 5, 1); },
         [](SceneObject& o) { return o.node().localScale().x; }, 1, 1, false},
        // 350 -> 10 the short way passes 0, not 180.
        {"LocalRotate", [](SceneObject& o) -> Tween& { return tweens::LocalRotate(o, glm::vec3(0, 10, 0), 1); },
         [](SceneObject& o) { return o.node().localEulerAngles().y; }, 0, 10, true},
        {"Rotate", [](SceneObject& o) -> Tween& { return tweens::Rotate(o, EulerToQuat({0, 10, 0}), 1); },
         [](SceneObject& o) { return o.node().eulerAngles().y; }, 0, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        SceneObject& parent = e.CreateObject("Parent");
        parent.node().SetLocalPosition({10, 0, 0});
        SceneObject& o = e.CreateObject("O");
        // The parent is attached with false and the local values are set afterwards, so the
        // object's local position is exactly (1, 2, 3) and the world offset comes from the parent
        // alone.
        o.SetParent(&parent, false);
        o.node().SetLocalPosition({1, 2, 3});
        o.node().SetLocalEulerAngles({0, 350, 0});
        int completed = 0;
        c.start(o).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
        auto expectAt = [&](float expected) {
            // DeltaAngle gives the signed difference across the 360 degree wrap, so it is that
            // difference which must be near zero, not the raw angle.
            if (c.angle) EXPECT_NEAR(DeltaAngle(c.read(o), expected), 0.0f, 1e-3f);
            else EXPECT_NEAR(c.read(o), expected, 1e-4f);
        };
        e.Step(0.5f);
        expectAt(c.half);
        e.Step(0.5f);
        expectAt(c.end);
        EXPECT_EQ(completed, 1);
    }
}

TEST(NodeTweenTest, ScaledTweensFreezeAtTimeScaleZeroAndUnscaledOnesRun) {
    Engine e;
    SceneObject& frozen = e.CreateObject("Frozen");
    SceneObject& running = e.CreateObject("Running");
    tweens::LocalMoveX(frozen, 1, 1).SetEase(Ease::Linear);
    tweens::LocalMoveX(running, 1, 1).SetEase(Ease::Linear).SetUnscaled();
    // With scale 0 the frames still carry 0.1 s of unscaled time, so five of them bring the
    // unscaled tween to 0.5. The frozen value is compared exactly because nothing may have moved
    // it.
    e.time().timeScale = 0;
    e.StepFrames(5, 0.1f);
    EXPECT_EQ(frozen.node().localPosition().x, 0.0f);
    EXPECT_NEAR(running.node().localPosition().x, 0.5f, 1e-5f);
}

TEST(NodeTweenTest, KillStopsWithoutCompletingAndDestructionStopsSilently) {
    Engine e;
    SceneObject& o = e.CreateObject("O");
    int completed = 0;
    tweens::LocalMoveX(o, 4, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    tweens::ScaleY(o, 4, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    e.Step(0.25f);
    // The count covers both the move and the scale on this node. At the kill a quarter has run: x
    // is 4 * 0.25 = 1 and scale y is 1 + 3 * 0.25 = 1.75. The four frames after it would have
    // finished both tweens had they lived.
    EXPECT_EQ(tweens::KillNode(o), 2);
    e.StepFrames(4, 0.25f);
    EXPECT_FLOAT_EQ(o.node().localPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(o.node().localScale().y, 1.75f);
    EXPECT_EQ(completed, 0);

    // A destroyed parent takes its child's tweens with it; the others go on.
    SceneObject& parent = e.CreateObject("Parent");
    SceneObject& child = e.CreateObject("Child");
    child.SetParent(&parent);
    int childUpdates = 0;
    tweens::LocalMoveX(parent, 4, 1).OnComplete([&] { ++completed; });
    tweens::LocalMoveX(child, 4, 1).OnUpdate([&] { ++childUpdates; });
    tweens::LocalMoveX(o, 2, 1).SetEase(Ease::Linear);
    // Destruction takes effect at the end of a frame, so the child's tween still gets one update
    // in the next step. Neither parent nor child completes, while the tween on o, made in the same
    // batch, needs four of the five frames to go from 1 to 2.
    e.Destroy(parent);
    e.StepFrames(5, 0.25f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(childUpdates, 1);  // the frame that ended with the destruction
    EXPECT_FLOAT_EQ(o.node().localPosition().x, 2.0f);
}

}  // namespace
}  // namespace gw::test
