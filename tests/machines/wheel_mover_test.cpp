/*
 * Steps a WheelMover frame by frame and compares the node's local rotation with an expected
 * quaternion, by the angle between them. The first test covers axis, direction and frame count in
 * a table; the second starts from a turned node, where own and world axes differ.
 */
#include "machines/wheel_mover.h"

#include <gtest/gtest.h>

#include "machine_test_support.h"
#include "platform/core/math.h"

namespace gw {
namespace {

// The turn is per frame, not per second: 0.02 s and 0.1 s frames both give 10 degrees. Direction
// scales it, so two frames at -1 about z give -20.
TEST(WheelMover, TurnsAFixedAngleEachFrameAboutItsOwnAxes) {
    struct Case {
        const char* what;
        bool x, y, z;
        float direction, frameDelta;
        int frames;
        glm::vec3 axis;
        float degrees;
    };
    const Case cases[] = {
        {"defaults with X: 10 degrees a frame", true, false, false, 1, 0.02f, 1, {1, 0, 0}, 10},
        {"three frames", true, false, false, 1, 0.02f, 3, {1, 0, 0}, 30},
        {"a longer frame turns no further", true, false, false, 1, 0.1f, 1, {1, 0, 0}, 10},
        {"reversed about z", false, false, true, -1, 0.02f, 2, {0, 0, 1}, -20},
        {"about y", false, true, false, 1, 0.02f, 4, {0, 1, 0}, 40},
        {"no axis set", false, false, false, 1, 0.02f, 5, {1, 0, 0}, 0},
    };
    for (const Case& k : cases) {
        Engine engine;
        auto* w = engine.CreateObject("Wheel").AddComponent<WheelMover>();
        w->X = k.x;
        w->Y = k.y;
        w->Z = k.z;
        w->direction = k.direction;
        engine.StepFrames(k.frames, k.frameDelta);
        EXPECT_LT(Angle(w->node().localRotation(), AngleAxis(k.degrees, k.axis)), 1e-3f) << k.what;
    }
}

TEST(WheelMover, TurnsAboutTheNodesOwnAxisNotTheWorlds) {
    Engine engine;
    SceneObject& o = engine.CreateObject("Drum");
    o.node().SetLocalRotation(AngleAxis(90, {0, 1, 0}));  // own x now points along world -z
    auto* w = o.AddComponent<WheelMover>();
    w->X = true;
    engine.Step(0.02f);
    // The start rotation stands on the left, so the 10 degrees apply in the node's own frame;
    // swapped, they would turn about world x.
    glm::quat expected = AngleAxis(90, {0, 1, 0}) * AngleAxis(10, {1, 0, 0});
    EXPECT_LT(Angle(o.node().localRotation(), expected), 1e-3f);
}

}  // namespace
}  // namespace gw
