// Batching of the OpenGL backend: the frame's mesh draws grouped by surface, texture and facing
// into instanced calls, and the streamed lines and particles.
#include <algorithm>
#include <array>
#include <tuple>
#include <unordered_map>

#include "platform/render/internal/gl_backend.h"
#include "platform/render/internal/gl_shaders.h"
#include "platform/render/mesh_detail.h"
#include "platform/services/mesh_file.h"

namespace gw {

namespace {


// Culls the frame's mesh draws, picks their detail and gathers what is left into groups whose
// instances lie side by side in instances_, with a batch remembering its range there. BuildBatches
// appends to that array without clearing it, so several lists can share one upload.
// UploadInstances has to run after the last of them and before DrawBatch, which points the vertex
// attributes at a batch's range. Lines and particles skip the grouping: they are built in world
// space and streamed with constant instance attributes.
struct BatchKey {
    const void* surface;
    GLuint texture;
    bool mirrored;
    bool operator==(const BatchKey&) const = default;
};

struct BatchKeyHash {
    // Equality has the last word, so a collision costs time but cannot merge two batches.
    size_t operator()(const BatchKey& k) const {
        return std::hash<const void*>()(k.surface) ^ (std::hash<GLuint>()(k.texture) * 31) ^ (k.mirrored ? 0x9e3779b9u : 0);
    }
};

// Alpha is not gamma encoded, so it passes through unchanged.
glm::vec4 Linear(glm::vec4 c) { return glm::vec4(LinearFromSrgb(glm::vec3(c)), c.a); }

// The six planes of a view-projection's clip volume (x, y and z in -w..w), facing inwards.
std::array<glm::vec4, 6> ClipPlanes(const glm::mat4& m) {
    // glm indexes by column first, so these gather the matrix's rows.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]),
        r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A point is inside the left plane when x >= -w, which is x + w >= 0, the dot product with r3
    // + r0; the others follow the same way.
    return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

// The planes are not normalised, so the radius is scaled by the normal's length instead. With
// plane (2,0,0,2) and a centre at x = -3 the distance term is -4: radius 1 is outside (-4 < -2),
// radius 2 just touches and is kept. A sphere near a corner may be kept though unseen, which costs
// only its drawing.
bool Outside(const std::array<glm::vec4, 6>& planes, glm::vec3 center, float radius) {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), center) + p.w < -radius * glm::length(glm::vec3(p))) return true;
    return false;
}

// The per-instance attributes are constant for streamed geometry: an identity placement, a colour.
void SetStreamedInstance(glm::vec4 color) {
    // A matrix attribute takes one location per column, so the model fills the first four and the
    // normal matrix the next three. These constants are read only where the bound vertex array has
    // the attribute's array disabled.
    for (GLuint c = 0; c < 4; ++c) {
        glm::vec4 column(0);
        column[static_cast<int>(c)] = 1;
        glVertexAttrib4fv(kInstanceAttribute + c, &column[0]);
    }
    for (GLuint c = 0; c < 3; ++c) {
        glm::vec4 column(0);
        column[static_cast<int>(c)] = 1;
        glVertexAttrib4fv(kInstanceAttribute + 4 + c, &column[0]);
    }
    const glm::vec4 linear = Linear(color);
    glVertexAttrib4fv(kInstanceAttribute + 7, &linear[0]);
    glVertexAttrib4f(kInstanceAttribute + 8, 0, 0, 1, 1);
}

}  // namespace

// Draws of one surface arrive scattered, so instances are collected per group and laid out
// together only at the end. Batches point at the models' surfaces, which must stay in place until
// the batches are drawn.
void GlBackend::BuildBatches(const std::vector<const MeshDraw*>& draws, const glm::mat4& viewProjection,
                             const std::string& dataRoot, bool sorted, const DetailRule& rule,
                             std::vector<Batch>& batches) {
    const auto planes = ClipPlanes(viewProjection);
    struct Group {
        Batch batch;
        std::vector<Instance> instances;
    };
    std::vector<Group> groups;
    std::unordered_map<BatchKey, size_t, BatchKeyHash> index;
    for (const MeshDraw* d : draws) {
        // A negative determinant means the placement mirrors the mesh and reverses its winding:
        // scale (-1,1,1) gives -1.
        const float det = glm::determinant(glm::mat3(d->model));
        // This also protects the inverse below from dividing by almost zero. A uniform scale of
        // 0.00005 gives 1.25e-13 and is skipped.
        if (std::abs(det) < 1e-12f) continue;  // flattened to nothing
        // What cannot be seen is left out; what is small on screen is drawn simpler (mesh_detail.h).
        const MeshDetail detail = ChooseDetail(*d, rule);
        // The sphere belongs to the detail chosen, so the choice comes first. Its radius grows by
        // the largest scale to cover uneven scaling, and a culled draw never reaches the model and
        // texture lookups.
        const glm::vec4 bounds = LocalBounds(*d, detail == MeshDetail::Proxy);
        if (Outside(planes, glm::vec3(d->model * glm::vec4(glm::vec3(bounds), 1)), bounds.w * LargestScale(d->model))) continue;
        const GpuModel* model = ModelFor(*d, detail);
        if (!model) continue;
        // The inverse transpose keeps normals perpendicular under uneven scaling: scale (2,1,1)
        // gives (0.5,1,1).
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(d->model)));
        // Zero means no texture here, and lets the surface's own one be used below.
        const GLuint own = d->material.texture.empty() ? 0 : textures_.Get(dataRoot, d->material.texture);
        for (const GpuSurface& s : model->surfaces) {
            // A painted surface takes the renderer's colour (and its texture, when it names one);
            // a fixed one keeps its own and takes only the renderer's opacity.
            GLuint texture = s.tint && own ? own : (s.texture.empty() ? 0 : textures_.Get(dataRoot, s.texture));
            // Colours are multiplied as given and decoded afterwards by Linear. A fixed surface of
            // alpha 0.5 under a material of alpha 0.5 ends at 0.25.
            const glm::vec4 color = detail == MeshDetail::Proxy ? ProxyColor(*d)
                                    : s.tint ? d->material.color * s.color
                                             : glm::vec4(glm::vec3(s.color), s.color.a * d->material.color.a);
            Instance instance{d->model, {glm::vec4(normal[0], 0), glm::vec4(normal[1], 0), glm::vec4(normal[2], 0)},
                              Linear(color), glm::vec4(d->material.textureOffset, d->material.textureScale)};
            const BatchKey key{&s, texture, det < 0};
            // When sorted, the search is skipped and each surface opens its own group, so blending
            // order holds even between neighbours with equal keys.
            auto it = sorted ? index.end() : index.find(key);
            if (it == index.end()) {
                groups.push_back({Batch{&s, texture, det < 0, 0, 0}, {}});
                // The index holds positions, not pointers, because groups may move as it grows.
                if (!sorted) it = index.emplace(key, groups.size() - 1).first;
            }
            // When sorted, the iterator is still the end and must not be read; the newest group is
            // the right one.
            groups[sorted ? groups.size() - 1 : it->second].instances.push_back(instance);
        }
    }
    // Opaque batches by state (untextured first, then by texture, then facing), so that a pass
    // changes program, texture and winding as few times as it can; blended ones keep their order.
    if (!sorted)
        std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
            return std::tie(a.batch.texture, a.batch.mirrored) < std::tie(b.batch.texture, b.batch.mirrored);
        });
    // With 10 instances already stored, groups of 3 and 2 get first = 10 and 13.
    for (Group& g : groups) {
        g.batch.first = instances_.size();
        g.batch.count = g.instances.size();
        instances_.insert(instances_.end(), g.instances.begin(), g.instances.end());
        batches.push_back(g.batch);
    }
}

// 12 indices drawn for 5 instances count as 20 triangles.
size_t GlBackend::Triangles(const Batch& b) { return static_cast<size_t>(b.surface->mesh.count / 3) * b.count; }

size_t GlBackend::Triangles(const std::vector<Batch>& batches) {
    size_t n = 0;
    for (const Batch& b : batches) n += Triangles(b);
    return n;
}

void GlBackend::UploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Allocating the store anew lets earlier draws keep the old contents without a wait.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);
}

// OpenGL 3.3 has no base-instance draw, so a batch's start is set by repointing the attributes.
// The vertex array records the pointers and the buffer bound at that moment, so both are bound
// first.
void GlBackend::DrawBatch(const Batch& b) {
    glBindVertexArray(b.surface->mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t base = b.first * sizeof(Instance);
    auto at = [&](size_t offset) { return reinterpret_cast<void*>(base + offset); };
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              at(offsetof(Instance, model) + c * sizeof(glm::vec4)));
    // Three components are read, but the step stays a vec4 because the columns are stored padded.
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(kInstanceAttribute + 4 + c, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              at(offsetof(Instance, normal) + c * sizeof(glm::vec4)));
    glVertexAttribPointer(kInstanceAttribute + 7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, color)));
    glVertexAttribPointer(kInstanceAttribute + 8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, uv)));
    glDrawElementsInstanced(GL_TRIANGLES, b.surface->mesh.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
    ++drawCalls_;
    trianglesUnflushed_ += Triangles(b);
    // The count runs across batches: 5000 triangles and then 1500 flush after the second. A single
    // large batch is not split.
    if (trianglesUnflushed_ >= kTrianglesPerFlush) {
        glFlush();
        trianglesUnflushed_ = 0;
    }
}

// Each line becomes a ribbon turned towards the eye, with two vertices per point shared by
// neighbouring segments so that bends have no gaps.
void GlBackend::DrawLines(const RenderFrame& frame, GlProgram&) {
    const glm::vec3 eye = frame.view.eye;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    for (const LineDraw& line : frame.lines) {
        if (line.points.size() < 2) continue;
        vertices.clear();
        indices.clear();
        const size_t n = line.points.size();
        for (size_t i = 0; i < n; ++i) {
            const glm::vec3 p = line.points[i];
            // Inner points take the direction between both neighbours, end points that of their
            // one segment.
            glm::vec3 tangent = line.points[std::min(i + 1, n - 1)] - line.points[i == 0 ? 0 : i - 1];
            // Coincident points give no direction, and normalising zero would put NaN into the
            // vertices.
            if (glm::length(tangent) < 1e-6f) tangent = glm::vec3(0, 1, 0);
            glm::vec3 side = glm::cross(glm::normalize(tangent), eye - p);
            // The cross product vanishes where the line points straight at the eye, so any fixed
            // side will do.
            side = glm::length(side) < 1e-6f ? glm::vec3(1, 0, 0) : glm::normalize(side);
            side *= line.width * 0.5f;
            vertices.push_back({p - side, {0, 1, 0}, {0, 0}});
            vertices.push_back({p + side, {0, 1, 0}, {0, 1}});
            if (i + 1 < n) {
                // Point i owns vertices 2i and 2i + 1; segment 1 gives triangles 2,4,3 and 3,4,5.
                const auto a = static_cast<uint32_t>(2 * i);
                indices.insert(indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
            }
        }
        glBindVertexArray(worldStream_.vao);
        // The colour is constant for a whole call, hence one call per line.
        SetStreamedInstance(line.color);
        DrawStreamed(vertices, indices);
    }
}

void GlBackend::DrawParticles(const RenderFrame& frame, GlProgram&) {
    // The view matrix's rows are the camera's right and up in world space.
    const glm::vec3 right(frame.view.view[0][0], frame.view.view[1][0], frame.view.view[2][0]);
    const glm::vec3 up(frame.view.view[0][1], frame.view.view[1][1], frame.view.view[2][1]);
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    for (const ParticleDraw& p : frame.particles) {
        vertices.clear();
        indices.clear();
        // Half the size each way from the centre: size 2 reaches 1 along both axes.
        const glm::vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        for (const glm::vec3& c : p.positions) {
            // Four vertices per particle, so the second starts at 4 and uses 4,5,6 and 4,6,7.
            const auto base = static_cast<uint32_t>(vertices.size());
            vertices.push_back({c - r - u, {0, 1, 0}, {0, 0}});
            vertices.push_back({c + r - u, {0, 1, 0}, {1, 0}});
            vertices.push_back({c + r + u, {0, 1, 0}, {1, 1}});
            vertices.push_back({c - r + u, {0, 1, 0}, {0, 1}});
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        glBindVertexArray(worldStream_.vao);
        SetStreamedInstance(p.color);
        DrawStreamed(vertices, indices);
    }
}

}  // namespace gw
