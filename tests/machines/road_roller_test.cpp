#include "machines/road_roller.h"

#include <gtest/gtest.h>

#include "machine_test_support.h"
#include "platform/core/math.h"

namespace gw {
namespace {

using test::kStep;

struct Roller {
    Engine engine;
    RoadRoller* c = nullptr;
    Ref<Node> wheel, roller, other;
    Roller() {
        SceneObject& root = engine.CreateObject("RoadRoller");
        wheel = test::MakeJoint(engine, root, "Wheel");
        roller = test::MakeJoint(engine, root, "Roller");
        other = test::MakeJoint(engine, root, "Other");
        c = root.AddComponent<RoadRoller>();
        c->wheel = wheel;
        c->roller = roller;
        c->other = other;
    }
};

float Yaw(glm::quat q) { return JointDrive::SignedAngle(QuatToEuler(q).y); }

TEST(RoadRoller, RollerMovesTheStepDurationOfTheWayPerStep) {
    for (float dt : {0.02f, 0.01f}) {
        Roller r;
        r.engine.time().fixedDeltaTime = dt;
        // Wheel and other agree, so rebuilding other leaves it where it is.
        glm::quat target = AngleAxis(90, {0, 1, 0});
        r.wheel->SetRotation(target);
        r.other->SetRotation(target);
        r.engine.Step(dt);
        glm::quat expected = Nlerp(glm::quat(1, 0, 0, 0), target, dt);
        EXPECT_LT(Angle(r.roller->rotation(), expected), 1e-3f) << dt;
        // About dt of the way: nlerp is not linear in the angle, so allow a little either side.
        float fraction = Angle(glm::quat(1, 0, 0, 0), r.roller->rotation()) / 90.0f;
        EXPECT_GT(fraction, dt * 0.85f) << dt;
        EXPECT_LT(fraction, dt * 1.05f) << dt;
        EXPECT_LT(Angle(r.other->rotation(), target), 1e-3f) << dt;
    }
}

TEST(RoadRoller, RollerClosesOnOtherOverManySteps) {
    Roller r;
    glm::quat target = AngleAxis(-60, {0, 1, 0});
    r.wheel->SetRotation(target);
    r.other->SetRotation(target);
    r.engine.StepFrames(50, kStep);  // one second: (0.98)^50 of the gap is left, about a third
    float left = Angle(r.roller->rotation(), target);
    EXPECT_GT(left, 15.0f);
    EXPECT_LT(left, 30.0f);
    r.engine.StepFrames(500, kStep);
    EXPECT_LT(Angle(r.roller->rotation(), target), 0.1f);
}

TEST(RoadRoller, OtherTakesTheWheelsVerticalTurn) {
    Roller r;
    r.wheel->SetRotation(AngleAxis(30, {0, 1, 0}));
    r.other->SetRotation(AngleAxis(20, {1, 0, 0}));  // its tilt is dropped at once
    r.engine.Step(kStep);
    glm::quat o = AngleAxis(20, {1, 0, 0});
    EXPECT_FLOAT_EQ(r.c->vec.x, 0);
    EXPECT_FLOAT_EQ(r.c->vec.z, 0);
    EXPECT_NEAR(r.c->vec.y, std::sin(glm::radians(15.0f)), 1e-5);
    EXPECT_NEAR(r.c->vec.w, o.w, 1e-5);
    glm::quat after = r.other->rotation();
    EXPECT_NEAR(after.x, 0, 1e-6);
    EXPECT_NEAR(after.z, 0, 1e-6);
    // The raw w is not the wheel's, so the first rebuild falls short; it settles on the wheel's turn.
    r.engine.StepFrames(200, kStep);
    EXPECT_NEAR(Yaw(r.other->rotation()), 30, 0.01);
}

TEST(RoadRoller, MissingNodesSkipTheirMove) {
    Roller r;
    r.c->wheel = nullptr;
    glm::quat target = AngleAxis(90, {0, 1, 0});
    r.other->SetRotation(target);
    r.engine.Step(kStep);
    EXPECT_GT(Angle(glm::quat(1, 0, 0, 0), r.roller->rotation()), 1.0f) << "the roller still follows";
    EXPECT_LT(Angle(r.other->rotation(), target), 1e-4f) << "other is not rebuilt without a wheel";
}

}  // namespace
}  // namespace gw
