#pragma once
// Expectations on vectors, rotations and Euler angles shared by the math and node tests.
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/core/math.h"

namespace gw::test {

inline const glm::vec3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

inline void ExpectVecNear(glm::vec3 actual, glm::vec3 expected, float tol = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Two quaternions are the same rotation when they agree up to sign.
inline void ExpectSameRotation(glm::quat a, glm::quat b, float tol = 1e-5f) {
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, tol)
        << "a=(" << a.w << "," << a.x << "," << a.y << "," << a.z << ") b=(" << b.w << "," << b.x
        << "," << b.y << "," << b.z << ")";
}

inline void ExpectAnglesNear(glm::vec3 actual, glm::vec3 expected, float tol = 1e-3f) {
    EXPECT_NEAR(DeltaAngle(actual.x, expected.x), 0.0f, tol) << actual.x << " vs " << expected.x;
    EXPECT_NEAR(DeltaAngle(actual.y, expected.y), 0.0f, tol) << actual.y << " vs " << expected.y;
    EXPECT_NEAR(DeltaAngle(actual.z, expected.z), 0.0f, tol) << actual.z << " vs " << expected.z;
}

}  // namespace gw::test
