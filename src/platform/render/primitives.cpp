/*
 * Generates vertices and indices for the named primitives, with BuildPrimitiveMesh choosing the
 * builder and its level of detail. Box and plane are made of quads, sphere and capsule share one
 * ring-based builder, and the cylinder joins a side wall to two caps. Vertices are repeated
 * wherever normals or texture coordinates differ, and the index order keeps each triangle facing
 * outwards.
 */
#include "platform/render/primitives.h"

#include <cmath>
#include <numbers>

namespace gw {

namespace {


void AddQuad(MeshData& m, glm::vec3 corner, glm::vec3 u, glm::vec3 v, glm::vec3 normal) {
    // Taken before the pushes, so the indices point at this quad's own four vertices. Its
    // triangles face along u x v, which has to agree with the normal passed in.
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({corner, normal, {0, 0}});
    m.vertices.push_back({corner + u, normal, {1, 0}});
    m.vertices.push_back({corner + u + v, normal, {1, 1}});
    m.vertices.push_back({corner + v, normal, {0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData Box() {
    MeshData m;
    const float h = 0.5f;
    // Each face: corner, u, v with u x v pointing outwards.
    AddQuad(m, {h, -h, h}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0});
    AddQuad(m, {-h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0});
    AddQuad(m, {-h, h, h}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    AddQuad(m, {-h, -h, -h}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0});
    AddQuad(m, {-h, -h, h}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    AddQuad(m, {h, -h, -h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    return m;
}

MeshData Plane() {
    MeshData m;
    AddQuad(m, {-5, 0, 5}, {10, 0, 0}, {0, 0, -10}, {0, 1, 0});
    return m;
}

// A sphere of `radius` whose upper half is lifted by `stretch` and lower half lowered by it (a
// capsule when stretch > 0). Rings run from the top pole down.
MeshData StretchedSphere(float radius, float stretch, int segments, int requestedRings) {
    MeshData m;
    const int rings = requestedRings % 2 == 0 ? requestedRings : requestedRings + 1;  // an equator ring to split at
    for (int r = 0; r <= rings; ++r) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(r) / rings;
        const float y = std::cos(polar);
        const float ringRadius = std::sin(polar);
        // Moves the halves apart without touching the normals. The equator gets no shift here; a
        // capsule sets its height below.
        const float shift = r < rings / 2 ? stretch : (r > rings / 2 ? -stretch : 0);
        // One more vertex than segments: the last shares the first one's position but has u = 1,
        // so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float az = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / segments;
            glm::vec3 n{ringRadius * std::sin(az), y, ringRadius * std::cos(az)};
            glm::vec3 p = n * radius + glm::vec3(0, shift, 0);
            m.vertices.push_back({p, n, {static_cast<float>(s) / segments, 1 - static_cast<float>(r) / rings}});
        }
        // At the equator a capsule needs two rings (top and bottom of its straight part).
        if (r == rings / 2 && stretch > 0) {
            for (int s = 0; s <= segments; ++s) {
                // The size grows with each push, so this index walks along the equator ring just
                // written. It is a copy because push_back may move the vertices.
                auto v = m.vertices[m.vertices.size() - segments - 1];
                v.position.y = -stretch;
                m.vertices.push_back(v);
            }
            // The original equator ring now sits one ring before its copy and becomes the top of
            // the straight part.
            for (int s = 0; s <= segments; ++s) m.vertices[m.vertices.size() - 2 * (segments + 1) + s].position.y = stretch;
        }
    }
    // Counted from the vertices because a capsule has an extra ring: 16 requested rings give 17
    // for a sphere and 18 for a capsule.
    const int ringCount = static_cast<int>(m.vertices.size()) / (segments + 1);
    for (int r = 0; r + 1 < ringCount; ++r)
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<uint32_t>(r * (segments + 1) + s);
            const auto b = a + segments + 1;
            // Here a is on the upper ring, b directly below it, and a + 1 the next vertex around.
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return m;
}

MeshData Cylinder(int segments) {
    MeshData m;
    const float r = 0.5f, h = 1.0f;
    for (int s = 0; s <= segments; ++s) {
        const float az = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / segments;
        glm::vec3 n{std::sin(az), 0, std::cos(az)};
        const float u = static_cast<float>(s) / segments;
        // Top and bottom alternate, so column s starts at index 2 * s and the next column two
        // later.
        m.vertices.push_back({n * r + glm::vec3(0, h, 0), n, {u, 1}});
        m.vertices.push_back({n * r - glm::vec3(0, h, 0), n, {u, 0}});
    }
    for (int s = 0; s < segments; ++s) {
        const auto a = static_cast<uint32_t>(2 * s);
        m.indices.insert(m.indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    // Caps need their own vertices because their normals point along y, not outwards from the
    // wall. The bottom cap reverses its index order to face down.
    for (float side : {1.0f, -1.0f}) {
        const auto center = static_cast<uint32_t>(m.vertices.size());
        glm::vec3 n{0, side, 0};
        m.vertices.push_back({{0, side * h, 0}, n, {0.5f, 0.5f}});
        for (int s = 0; s <= segments; ++s) {
            const float az = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / segments;
            glm::vec3 p{std::sin(az) * r, side * h, std::cos(az) * r};
            // x and z lie within -0.5..0.5, so the coordinates stay within 0..1.
            m.vertices.push_back({p, n, {0.5f + p.x, 0.5f + p.z}});
        }
        for (int s = 0; s < segments; ++s) {
            const auto a = center + 1 + static_cast<uint32_t>(s);
            if (side > 0) m.indices.insert(m.indices.end(), {center, a, a + 1});
            else m.indices.insert(m.indices.end(), {center, a + 1, a});
        }
    }
    return m;
}

}  // namespace

// These names have to match the ones BuildPrimitiveMesh handles; RenderSystem::CollectMeshes loads
// any other name as a mesh file.
bool IsPrimitiveMesh(std::string_view name) {
    return name == "box" || name == "sphere" || name == "cylinder" || name == "capsule" || name == "plane";
}

MeshData BuildPrimitiveMesh(std::string_view name, bool coarse) {
    const int around = coarse ? 8 : 24, rings = coarse ? 6 : 16;
    if (name == "box") return Box();
    if (name == "plane") return Plane();
    if (name == "sphere") return StretchedSphere(0.5f, 0, around, rings);
    if (name == "capsule") return StretchedSphere(0.5f, 0.5f, around, rings);
    if (name == "cylinder") return Cylinder(around);
    return {};
}

}  // namespace gw
