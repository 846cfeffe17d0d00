#pragma once
// Where a camera rig put something, compared component by component.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

namespace gw::test {

inline void ExpectNear(glm::vec3 a, glm::vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace gw::test
