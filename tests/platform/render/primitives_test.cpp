/*
 * Checks the generated primitive meshes, in full and coarse form, by their geometry: bounds, unit
 * normals and the winding of their triangles. Names that are not primitives must give an empty
 * mesh.
 */
#include <gtest/gtest.h>

#include "platform/render/primitives.h"

namespace gw {
namespace {

TEST(RenderPrimitivesTest, ShapesHaveTheirSizesOutwardFacesAndUnitNormals) {
    struct Case {
        const char* name;
        glm::vec3 min, max;
    };
    const Case cases[] = {
        {"box", glm::vec3(-0.5f), glm::vec3(0.5f)},
        {"sphere", glm::vec3(-0.5f), glm::vec3(0.5f)},
        {"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"plane", {-5, 0, -5}, {5, 0, 5}},
    };
    for (const Case& c : cases) {
        for (bool coarse : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (coarse ? " (coarse)" : ""));
            ASSERT_TRUE(IsPrimitiveMesh(c.name));
            const MeshData m = BuildPrimitiveMesh(c.name, coarse);
            if (coarse) {
                EXPECT_LE(m.indices.size() / 3, 128u) << "a few dozen triangles";
            }
            ASSERT_FALSE(m.indices.empty());
            ASSERT_EQ(m.indices.size() % 3, 0u);
            // The bounds start inverted, so the first vertex sets both of them.
            glm::vec3 lo(1e9f), hi(-1e9f);
            for (const MeshVertex& v : m.vertices) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
                EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
            }
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(lo[i], c.min[i], 1e-4f);
                EXPECT_NEAR(hi[i], c.max[i], 1e-4f);
            }
            // Every non-degenerate triangle faces away from the centre (the plane: up).
            int faces = 0;
            for (size_t t = 0; t < m.indices.size(); t += 3) {
                ASSERT_LT(m.indices[t + 2], m.vertices.size());
                const glm::vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                                cc = m.vertices[m.indices[t + 2]].position;
                // The cross product follows the order of the corners, so its sign against an
                // outward direction tells whether the winding is right.
                const glm::vec3 n = glm::cross(b - a, cc - a);
                // Triangles whose corners coincide have no area and so no direction to test.
                if (glm::length(n) < 1e-7f) continue;  // the poles of a sphere
                // The other shapes are convex and centred on the origin, so a triangle's centroid
                // points outward. The plane passes through the origin, where that product would be
                // 0, so it is tested against up.
                const glm::vec3 out = std::string(c.name) == "plane" ? glm::vec3(0, 1, 0) : (a + b + cc) / 3.0f;
                EXPECT_GT(glm::dot(n, out), 0) << "triangle " << t / 3;
                ++faces;
            }
            // Fails if the skip above left no triangle to test.
            EXPECT_GT(faces, 0);
        }
    }
    EXPECT_FALSE(IsPrimitiveMesh("meshes/excavator.obj"));
    EXPECT_TRUE(BuildPrimitiveMesh("meshes/excavator.obj").indices.empty());
}

}  // namespace
}  // namespace gw
