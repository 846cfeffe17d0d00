/*
 * Checks the angle and rotation helpers against hand-worked values: scalar functions in degrees
 * first, then conversion between Euler angles and quaternions, then building, blending and
 * measuring rotations. Rotations are mostly judged by where they send an axis or by comparing them
 * as rotations, because different angles or signs can describe the same turn. Exact comparison is
 * kept for wrapping into [0, 360), where even the sign of zero counts. Degenerate input such as
 * zero vectors, opposite directions and gimbal angles has a defined result, and several tests pin
 * it down.
 */
#include "platform/core/math.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "math_expect.h"

namespace gw {
namespace {

using test::kX;
using test::kY;
using test::kZ;
using test::ExpectAnglesNear;
using test::ExpectSameRotation;
using test::ExpectVecNear;

// The upper end is excluded, and a NaN fails both comparisons.
bool InRange360(float a) { return a >= 0.0f && a < 360.0f; }

// Unlike ==, this tells -0 from +0, so the cases below can insist on a positive zero.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(Repeat360, MapsIntoRangeExactly) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {
        {-1.0f, 359.0f},     {40.0f, 40.0f},     {180.0f, 180.0f}, {181.0f, 181.0f},
        {359.999f, 359.999f}, {360.0f, 0.0f},    {720.0f, 0.0f},   {-360.0f, 0.0f},
        {400.0f, 40.0f},     {-0.0f, 0.0f},
        // 360 - 1e-6 rounds to 360 in float: must come back as 0, never 360.
        {-1e-6f, 0.0f},
    };
    for (const Case& c : cases) {
        const float r = Repeat360(c.in);
        EXPECT_TRUE(SameBits(r, c.out)) << c.in << " -> " << r << ", expected " << c.out;
    }
    // Compared with a tolerance because 360 - 0.001 has no exact float value.
    EXPECT_FLOAT_EQ(Repeat360(-0.001f), 359.999f);
    EXPECT_TRUE(InRange360(Repeat360(-0.001f)));
}

TEST(ScalarAngles, DeltaAngleIsShortestSignedDifference) {
    struct Case {
        float a, b, delta;
    };
    // The raw difference is wrapped into (-180, 180]: 10 to 350 is 340, which becomes -20. A half
    // turn is +180 in either direction, so 180 to 0 gives 180 and not -180.
    const Case cases[] = {
        {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {180, 0, 180},
        {0, 540, 180},  {0, -190, 170}, {720, 30, 30}, {45, 45, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(DeltaAngle(c.a, c.b), c.delta) << c.a << " -> " << c.b;
    }
}

TEST(ScalarAngles, MoveTowardsStepsWithoutOvershoot) {
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // Across 0: 350 -> 10 goes up through 360, not down through 180.
    EXPECT_FLOAT_EQ(MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_FLOAT_EQ(MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
    // Only 3 degrees remain, less than the step, so the result is the target as given, 1 and not
    // 361.
    EXPECT_FLOAT_EQ(MoveTowardsAngle(358.0f, 1.0f, 5.0f), 1.0f);

    // The distance is 5, so a step of 1 covers a fifth of each component.
    ExpectVecNear(MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 1.0f), glm::vec3(0.6f, 0.8f, 0));
    ExpectVecNear(MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 6.0f), glm::vec3(3, 4, 0));
    // Start and target coincide: the direction has zero length, and dividing by it would give NaN.
    ExpectVecNear(MoveTowards(glm::vec3(1), glm::vec3(1), 0.0f), glm::vec3(1));
}

TEST(ScalarAngles, LerpFamily) {
    EXPECT_FLOAT_EQ(Clamp01(-0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(Clamp01(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(InverseLerp(10, 20, 15), 0.5f);
    // A range given from high to low works too: (15 - 20) / (10 - 20) = 0.5.
    EXPECT_FLOAT_EQ(InverseLerp(20, 10, 15), 0.5f);
    EXPECT_FLOAT_EQ(InverseLerp(10, 20, 30), 1.0f);
    // An empty range yields 0 instead of the NaN of 0 / 0.
    EXPECT_FLOAT_EQ(InverseLerp(5, 5, 5), 0.0f);
    EXPECT_FLOAT_EQ(Lerp(10, 20, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(Lerp(10, 20, 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(LerpUnclamped(10, 20, 2.0f), 30.0f);
    EXPECT_FLOAT_EQ(LerpUnclamped(10, 20, -1.0f), 0.0f);
}

TEST(EulerToQuat, FollowsTheAxisConventions) {
    // Positive yaw turns forward toward right.
    ExpectVecNear(EulerToQuat({0, 90, 0}) * kZ, kX);
    // Positive pitch tips forward down.
    ExpectVecNear(EulerToQuat({90, 0, 0}) * kZ, -kY);
    // Positive roll turns right toward up.
    ExpectVecNear(EulerToQuat({0, 0, 90}) * kX, kY);
    // Order z, then x, then y: x before y sends forward down (y-first would leave it at +x) ...
    ExpectVecNear(EulerToQuat({90, 90, 0}) * kZ, -kY);
    // ... and z before x sends right up, then x turns up to forward (x-first would give +y).
    ExpectVecNear(EulerToQuat({90, 0, 90}) * kX, kZ);
    // The rightmost factor acts first, so this product spells out the order z, x, y with three
    // distinct angles.
    ExpectSameRotation(EulerToQuat({30, 50, 70}),
                       AngleAxis(50, kY) * AngleAxis(30, kX) * AngleAxis(70, kZ));
}

TEST(QuatToEuler, RoundTripsPrincipalAngles) {
    // Each x lies less than 90 degrees from level, on either side, where the conversion has a
    // single answer. Beyond that, another triple describes the same rotation and the angles need
    // not come back.
    const glm::vec3 cases[] = {
        {0, 0, 0},     {10, 20, 30},  {45, 200, 300}, {300, 10, 359}, {89, 45, 10},
        {271, 100, 5}, {0, 180, 0},   {0, 0, 180},    {30, 0, 0},     {330, 359.5f, 0.5f},
    };
    for (const glm::vec3& a : cases) {
        SCOPED_TRACE(testing::Message() << "angles " << a.x << " " << a.y << " " << a.z);
        const glm::vec3 back = QuatToEuler(EulerToQuat(a));
        ExpectAnglesNear(back, a);
        EXPECT_TRUE(InRange360(back.x) && InRange360(back.y) && InRange360(back.z));
    }
}

TEST(QuatToEuler, GimbalPutsTheWholeTurnInY) {
    struct Case {
        glm::vec3 in, out;
    };
    // At x = 90 only y - z is defined, at x = 270 (-90) only y + z.
    const Case cases[] = {
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{270, 30, 20}, {270, 50, 0}},
        {{-90, 0, 45}, {270, 45, 0}},
        {{90, 0, 0}, {90, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angles " << c.in.x << " " << c.in.y << " " << c.in.z);
        const glm::vec3 back = QuatToEuler(EulerToQuat(c.in));
        // With x = 90, y = 30 and z = 20 become y = 30 - 20 = 10 and z = 0; with x = 270 they
        // become 30 + 20 = 50.
        ExpectAnglesNear(back, c.out);
        // The angles may differ from the input, but the rotation must not.
        ExpectSameRotation(EulerToQuat(back), EulerToQuat(c.in));
    }
}

TEST(QuatToEuler, RebuildsTheSameRotationEverywhere) {
    // A sweep that includes angles outside the principal range and the neighbourhood of the
    // gimbal, where a naive asin/atan2 split loses the rotation.
    const float xs[] = {-200, -90.001f, -90, -89.999f, -45, 0, 60, 89.9f, 89.999f, 90, 90.001f, 135, 270.01f};
    const float ys[] = {-170, 0, 37, 181, 359.9f};
    const float zs[] = {-45, 0, 12.5f, 179, 250};
    for (float x : xs) {
        for (float y : ys) {
            for (float z : zs) {
                SCOPED_TRACE(testing::Message() << "angles " << x << " " << y << " " << z);
                const glm::quat q = EulerToQuat({x, y, z});
                const glm::vec3 e = QuatToEuler(q);
                EXPECT_TRUE(InRange360(e.x) && InRange360(e.y) && InRange360(e.z));
                // Only the rotation is compared, since an x such as 135 or -200 comes back as a
                // different triple.
                EXPECT_LT(Angle(EulerToQuat(e), q), 1e-3f);
            }
        }
    }
}

TEST(QuatToEuler, NonUnitInputIsNormalised) {
    const glm::quat q = EulerToQuat({10, 20, 30});
    ExpectAnglesNear(QuatToEuler(q * 3.0f), {10, 20, 30});
    // Negating all four components leaves the rotation unchanged, so the angles must be the same.
    ExpectAnglesNear(QuatToEuler(-q), {10, 20, 30});
}

TEST(AngleAxis, NormalisesTheAxisAndRejectsZero) {
    ExpectSameRotation(AngleAxis(90, {0, 2, 0}), AngleAxis(90, kY));
    ExpectVecNear(AngleAxis(90, kY) * kZ, kX);
    // A zero axis gives no direction to turn about; the result is the identity rather than NaN.
    ExpectSameRotation(AngleAxis(90, glm::vec3(0)), glm::quat(1, 0, 0, 0));
}

TEST(LookRotation, PointsForwardWithUpKept) {
    glm::quat q = LookRotation(kX);
    ExpectVecNear(q * kZ, kX);
    ExpectVecNear(q * kY, kY);

    // A tilted up that is already perpendicular to forward is met exactly.
    q = LookRotation(kZ, {1, 1, 0});
    ExpectVecNear(q * kZ, kZ);
    ExpectVecNear(q * kY, glm::normalize(glm::vec3(1, 1, 0)));

    // Forward not perpendicular to up: up is as close as it can be (in the forward-up plane).
    q = LookRotation({0, 1, 1});
    ExpectVecNear(q * kZ, glm::normalize(glm::vec3(0, 1, 1)));
    // Up less its part along forward is (0, 1, 0) - (0, 0.5, 0.5) = (0, 0.5, -0.5), which has the
    // direction (0, 1, -1).
    ExpectVecNear(q * kY, glm::normalize(glm::vec3(0, 1, -1)));
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
}

TEST(LookRotation, DegenerateInputs) {
    ExpectSameRotation(LookRotation(glm::vec3(0)), glm::quat(1, 0, 0, 0));
    // Forward along up leaves their cross product zero, so the sideways axis cannot come from it.
    // The result must still be a unit rotation that faces forward; its roll is left open.
    for (const glm::vec3 f : {kY, -kY, glm::vec3(0, 5, 0)}) {
        const glm::quat q = LookRotation(f, kY);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
        EXPECT_FALSE(std::isnan(q.w));
        ExpectVecNear(q * kZ, glm::normalize(f));
    }
}

TEST(FromToRotation, TurnsOneDirectionIntoAnother) {
    ExpectVecNear(FromToRotation(kX, kY) * kX, kY);
    // Only the directions matter; the lengths 2 and 3 have no effect.
    ExpectVecNear(FromToRotation({2, 0, 0}, {0, 0, 3}) * kX, kZ);
    // Opposite directions need a chosen axis.
    for (const glm::vec3 d : {kX, kY, kZ, glm::normalize(glm::vec3(1, 2, 3))}) {
        ExpectVecNear(FromToRotation(d, -d) * d, -d);
    }
    ExpectSameRotation(FromToRotation(kX, kX), glm::quat(1, 0, 0, 0));
    ExpectSameRotation(FromToRotation(glm::vec3(0), kX), glm::quat(1, 0, 0, 0));
}

TEST(Slerp, GoesTheShortWay) {
    const glm::quat a = AngleAxis(10, kY);
    const glm::quat b = AngleAxis(350, kY);
    // 10 -> 350 about y passes through 0, not 180; also when b arrives with the other sign.
    for (const glm::quat end : {b, -b}) {
        ExpectSameRotation(Slerp(a, end, 0.5f), glm::quat(1, 0, 0, 0));
        // The short way from 10 to 350 is -20 degrees, and a quarter of it leads to 5.
        ExpectSameRotation(Slerp(a, end, 0.25f), AngleAxis(5, kY));
        ExpectSameRotation(Nlerp(a, end, 0.5f), glm::quat(1, 0, 0, 0));
        // Slerp limits t to 1 and stops at the end; the unclamped form goes on to 10 - 40 = -30,
        // which is 330.
        ExpectSameRotation(Slerp(a, end, 2.0f), b);
        ExpectSameRotation(SlerpUnclamped(a, end, 2.0f), AngleAxis(330, kY));
    }
    ExpectSameRotation(Slerp(a, b, 0.0f), a);
    ExpectSameRotation(Slerp(a, b, 1.0f), b);
}

TEST(Slerp, NlerpStaysUnitAndNearSlerp) {
    const glm::quat a = EulerToQuat({10, 20, 30});
    const glm::quat b = EulerToQuat({40, 80, 10});
    for (float t : {0.0f, 0.3f, 0.5f, 0.9f, 1.0f}) {
        const glm::quat n = Nlerp(a, b, t);
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-6f);
        // Nlerp follows the same arc but at an uneven speed, so between the ends it may differ
        // from Slerp by a small angle.
        EXPECT_LT(Angle(n, Slerp(a, b, t)), 2.0f);
    }
    // A t outside 0 to 1 is held at the nearer end.
    ExpectSameRotation(Nlerp(a, b, -1.0f), a);
    ExpectSameRotation(Nlerp(a, b, 3.0f), b);
}

TEST(Angle, MeasuresTheRotationBetween) {
    EXPECT_NEAR(Angle(AngleAxis(10, kY), AngleAxis(350, kY)), 20.0f, 1e-4f);
    EXPECT_NEAR(Angle(glm::quat(1, 0, 0, 0), AngleAxis(180, kX)), 180.0f, 1e-4f);
    // The cosine of so small an angle rounds to 1 in float, so an arc cosine of the dot product
    // would return 0 here.
    EXPECT_NEAR(Angle(AngleAxis(0.01f, kZ), glm::quat(1, 0, 0, 0)), 0.01f, 1e-5f);
    const glm::quat q = EulerToQuat({10, 20, 30});
    // Opposite signs are the same rotation, so the angle is 0 and not 360.
    EXPECT_NEAR(Angle(q, -q), 0.0f, 1e-4f);
}

TEST(RotateTowards, StepsAndStops) {
    const glm::quat from(1, 0, 0, 0);
    const glm::quat to = AngleAxis(90, kY);
    ExpectSameRotation(RotateTowards(from, to, 30), AngleAxis(30, kY));
    // A step larger than the remaining 90 degrees ends on the target.
    ExpectSameRotation(RotateTowards(from, to, 200), to);
    // Negative steps turn away, but never past opposite.
    ExpectSameRotation(RotateTowards(from, to, -30), AngleAxis(-30, kY));
    // Turning away starts 90 degrees from the target and stops when the angle reaches 180, however
    // large the step is.
    EXPECT_NEAR(Angle(RotateTowards(from, to, -500), to), 180.0f, 1e-3f);
    // There is no arc left to follow, so the rotation stays as it is.
    ExpectSameRotation(RotateTowards(to, to, 5), to);
}

}  // namespace
}  // namespace gw
