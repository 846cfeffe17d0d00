#pragma once
// Triangle meshes as the renderer draws them and the physics reads them: vertices with normals and
// texture coordinates, and three indices per triangle. Each triangle (a, b, c) has (b - a) x (c - a)
// pointing out of the shape.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace gw {

struct MeshVertex {
    glm::vec3 position{0};
    glm::vec3 normal{0, 1, 0};
    glm::vec2 uv{0};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
};

}  // namespace gw
