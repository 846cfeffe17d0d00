/*
 * Draws a RenderFrame with OpenGL 3.3. Init builds what lasts: shaders, primitive meshes, two
 * streaming buffers, a white texture and the shadow map. Draw then runs the passes in order:
 * shadow map, 3D scene into sceneTarget_, Present, and the UI on top. Surface shaders come in
 * variants that UseSurface compiles on first need and feeds with per-frame values once a frame,
 * keyed by frameNumber_. The passes share OpenGL's global state, so a pass that changes culling,
 * depth writes or the bound framebuffer has to put it back for the next.
 */
#include "platform/render/gl_backend.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/log.h"

namespace gw {

namespace {

// Describes MeshVertex to the bound vertex array: position, normal and uv at locations 0, 1 and 2.
// OpenGL records the buffer bound to GL_ARRAY_BUFFER at each pointer call, so both the vertex
// array and its vertex buffer must be bound before this runs.
void SetVertexLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
}

// The determinant of the rotation and scale part, without the translation. It is negative when the
// model matrix mirrors, which reverses the winding of its triangles, and zero when it flattens the
// mesh.
float Determinant3(const glm::mat4& m) { return glm::determinant(glm::mat3(m)); }

}  // namespace

GlBackend::GlBackend(Log& log) : log_(log), textures_(log), texts_(log) {}

Result<std::unique_ptr<GlBackend>> GlBackend::Create(Log& log) {
    std::unique_ptr<GlBackend> backend(new GlBackend(log));
    // On failure the unique_ptr destroys the partly built backend, so a caller gets either a
    // finished one or the error.
    if (Status s = backend->Init(); !s) return Error{s.error()};
    return backend;
}

Status GlBackend::Init() {
    // Compiling the variant with every feature on makes a broken surface shader fail at start-up
    // instead of in the first frame. The values set from this empty frame do not last, because
    // Draw raises frameNumber_ before it uses any surface.
    if (!UseSurface(kLit | kShadows | kTexture, RenderFrame{}, glm::mat4(1))) return Error{"the surface shader failed"};
    if (Status s = depth_.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment); !s) return s;
    if (Status s = ui_.Build("ui", shaders::kUiVertex, shaders::kUiFragment); !s) return s;
    for (const char* name : {"box", "sphere", "cylinder", "capsule", "plane"})
        meshes_.emplace(name, Upload(BuildPrimitiveMesh(name)));

    for (Stream* s : {&worldStream_, &uiStream_}) {
        glGenVertexArrays(1, &s->vao);
        glGenBuffers(1, &s->vbo);
        glGenBuffers(1, &s->ebo);
    }
    // The element buffer binding belongs to the bound vertex array, so the array has to be bound
    // first.
    glBindVertexArray(worldStream_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, worldStream_.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, worldStream_.ebo);
    SetVertexLayout();
    glBindVertexArray(uiStream_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, uiStream_.vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    // One opaque white texel, which BindTexture puts in place whenever a draw names no texture.
    ImageRgba white;
    white.width = white.height = 1;
    white.pixels = {255, 255, 255, 255};
    white_ = UploadTexture(white, false);

    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    // Together with the compare mode below, linear filtering typically blends the results of
    // neighbouring depth comparisons, which softens shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // Depth 1 is the farthest there is, so a lookup beside the map passes the LEQUAL test and
    // counts as lit. Clamping to the edge would instead smear the shadows at the border outwards.
    const float border[] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // This framebuffer has depth and no colour, so colour drawing and reading are turned off for
    // it.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    // Asked before the unbinding below, as the check is about whichever framebuffer is bound.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) return Error{"the shadow map framebuffer is incomplete"};
    return {};
}

// These calls need the OpenGL context to be current, so the backend must be destroyed before the
// context is.
GlBackend::~GlBackend() {
    for (auto& [name, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (Stream* s : {&worldStream_, &uiStream_}) {
        glDeleteVertexArrays(1, &s->vao);
        glDeleteBuffers(1, &s->vbo);
        glDeleteBuffers(1, &s->ebo);
    }
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &shadowMap_);
    glDeleteFramebuffers(1, &shadowFbo_);
}

// Copies the mesh into buffers of its own, so the MeshData may go afterwards. The names returned
// belong to the caller; those stored in meshes_ are deleted by the destructor.
GlBackend::GpuMesh GlBackend::Upload(const MeshData& mesh) const {
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    SetVertexLayout();
    // Unbound so that a later element buffer binding cannot change this mesh's array.
    glBindVertexArray(0);
    // The count is of indices, as glDrawElements wants it: 12 triangles make 36.
    m.count = static_cast<GLsizei>(mesh.indices.size());
    return m;
}

// Null for a name without an uploaded mesh; both the shadow pass and DrawMeshes skip such a draw.
const GlBackend::GpuMesh* GlBackend::MeshFor(const std::string& name) const {
    auto it = meshes_.find(name);
    return it == meshes_.end() ? nullptr : &it->second;
}

void GlBackend::BindTexture(GLuint texture) {
    // ScenePass leaves unit 1 active with the shadow map on it. Without switching to unit 0 here,
    // the texture would replace the map.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? texture : white_);
}

void GlBackend::Draw(const RenderFrame& frame, const std::string& dataRoot) {
    // A new number makes each surface variant take this frame's camera, fog and light again when
    // it is next used.
    ++frameNumber_;
    lastViewport_ = frame.viewport;
    sceneTarget_.Begin(frame.viewport, frame.renderScale);
    const glm::vec4 clear = frame.hasCamera ? frame.view.clearColor : glm::vec4(0, 0, 0, 1);
    glClearColor(clear.r, clear.g, clear.b, 1);
    // glClear obeys the depth mask, so with depth writes off the old depths would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (frame.hasCamera) {
        // Stays the identity when there are no shadows; the surfaces are then drawn with variants
        // that have the shadow bit off.
        glm::mat4 lightViewProjection(1);
        if (frame.light.present && frame.light.shadows) {
            lightViewProjection = LightViewProjection(frame);
            ShadowPass(frame, lightViewProjection);
        }
        ScenePass(frame, lightViewProjection, dataRoot);
    }
    // The scene is presented before the UI is drawn, so renderScale lowers the resolution of the
    // 3D picture alone and text stays sharp.
    sceneTarget_.Present(ui_, uiStream_.vao, uiStream_.vbo, frame.uiSize);
    UiPass(frame, dataRoot);
    texts_.EndFrame();
}

// An orthographic box around the part of the view near the eye, snapped to whole shadow-map
// texels so that shadow edges do not crawl while the camera moves.
glm::mat4 GlBackend::LightViewProjection(const RenderFrame& frame) const {
    // With a reach of 100 the centre lies 50 ahead of the eye and the box extends 60 to each side
    // of it. It therefore takes in the eye, with 10 to spare.
    const float reach = std::min(frame.view.far, kShadowDistance);
    const glm::vec3 center = frame.view.eye + frame.view.forward * (reach * 0.5f);
    const float radius = reach * 0.6f;
    const glm::vec3 dir = glm::normalize(frame.light.direction);
    // A light shining almost straight down is parallel to the usual up vector, which would leave
    // the view without a defined sideways axis, so z is used instead.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const float back = 150;
    // Left-handed like the camera's view, so that faces keep their winding in both passes.
    const glm::mat4 view = glm::lookAtLH(center - dir * back, center, up);
    glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, back + radius * 2);
    // Clip space spans 2 units across the map, so half the map size turns it into texels. If the
    // world origin falls at texel 100.3, the offset is -0.3 texel, converted back to clip units.
    // Shifting the projection's translation is enough because an orthographic projection keeps w
    // at 1.
    const glm::vec4 origin = projection * view * glm::vec4(0, 0, 0, 1) * (kShadowMapSize * 0.5f);
    const glm::vec2 offset = (glm::round(glm::vec2(origin)) - glm::vec2(origin)) * (2.0f / kShadowMapSize);
    projection[3][0] += offset.x;
    projection[3][1] += offset.y;
    return projection * view;
}

void GlBackend::ShadowPass(const RenderFrame& frame, const glm::mat4& lightViewProjection) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Only faces turned away from the light go into the map: lit faces then never shadow
    // themselves, and a ground plane, which faces the light, costs nothing here.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, more on slanted faces, to keep
    // rounding from making surfaces shadow themselves in speckles.
    glPolygonOffset(1.5f, 2.0f);
    depth_.Use();
    depth_.Set("uLightViewProjection", lightViewProjection);
    for (const MeshDraw& d : frame.meshes) {
        // A see-through mesh casts no shadow, as the map can only hold full blocking.
        if (!d.castShadows || d.material.transparent()) continue;
        const GpuMesh* m = MeshFor(d.mesh);
        if (!m) continue;
        depth_.Set("uModel", d.model);
        // A mirrored mesh has its winding reversed. Without the switch, culling would keep its lit
        // faces instead of those turned away.
        glFrontFace(Determinant3(d.model) < 0 ? GL_CCW : GL_CW);
        glBindVertexArray(m->vao);
        glDrawElements(GL_TRIANGLES, m->count, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // ScenePass needs back-face culling and the scene's framebuffer, and this pass has changed
    // both.
    glCullFace(GL_BACK);
    sceneTarget_.Rebind();
}

// Makes the program for a set of kLit, kShadows and kTexture bits current and returns it, or null
// if that variant does not compile. A failure is remembered, so the error is logged once and the
// compile is not tried again every frame.
GlProgram* GlBackend::UseSurface(int variant, const RenderFrame& frame, const glm::mat4& lightViewProjection) {
    GlProgram& p = surfaces_[variant];
    if (!p.id()) {
        if (surfaceFailed_[variant]) return nullptr;
        char defines[128];
        // GLSL wants #version ahead of everything else, so it leads the defines and the shared
        // source follows. kLit with kTexture gives LIT 1, SHADOWS 0, TEXTURE 1.
        std::snprintf(defines, sizeof defines, "#version 330 core\n#define LIT %d\n#define SHADOWS %d\n#define TEXTURE %d\n",
                      variant & kLit ? 1 : 0, variant & kShadows ? 1 : 0, variant & kTexture ? 1 : 0);
        std::string vs = defines, fs = defines;
        vs.append(shaders::kSurfaceVertex);
        fs.append(shaders::kSurfaceFragment);
        if (Status s = p.Build("surface " + std::to_string(variant), vs.c_str(), fs.c_str()); !s) {
            surfaceFailed_[variant] = true;
            log_.Write(s.error());
            return nullptr;
        }
    }
    p.Use();
    // Uniforms stay with their program between uses, so the values that hold for the whole frame
    // are sent only once.
    if (surfaceFrame_[variant] == frameNumber_) return &p;
    surfaceFrame_[variant] = frameNumber_;
    const ViewSetup& v = frame.view;
    const LightSetup& l = frame.light;
    p.Set("uViewProjection", v.projection * v.view);
    p.Set("uLightViewProjection", lightViewProjection);
    p.Set("uEye", v.eye);
    p.Set("uFogColor", v.fogColor);
    // Fog off is fog beyond anything drawn.
    p.Set("uFogRange", v.fog ? glm::vec2(v.fogStart, v.fogEnd) : glm::vec2(1e30f, 2e30f));
    // Without a light the direction only has to be a valid vector, since the light's colour is
    // zero and ambient is full.
    p.Set("uLightDirection", l.present ? glm::normalize(l.direction) : glm::vec3(0, -1, 0));
    p.Set("uLightColor", l.present ? l.color * l.intensity : glm::vec3(0));
    p.Set("uAmbient", l.present ? l.ambient : 1.0f);
    p.Set("uTexture", 0);
    p.Set("uShadowMap", 1);
    p.Set("uModel", glm::mat4(1));
    p.Set("uNormalMatrix", glm::mat3(1));
    p.Set("uUvOffset", glm::vec2(0));
    p.Set("uUvScale", glm::vec2(1));
    return &p;
}

// Opaque meshes come first and fill the depth buffer, so whatever is blended afterwards is hidden
// where something solid stands in front. Lines and particles follow, then the transparent meshes.
void GlBackend::ScenePass(const RenderFrame& frame, const glm::mat4& lightViewProjection, const std::string& dataRoot) {
    const ViewSetup& v = frame.view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE1);
    // Unit 1 is where UseSurface points uShadowMap; unit 0 is left for the surface's own texture.
    glBindTexture(GL_TEXTURE_2D, shadowMap_);

    std::vector<const MeshDraw*> opaque, transparent;
    for (const MeshDraw& d : frame.meshes) (d.material.transparent() ? transparent : opaque).push_back(&d);
    glDisable(GL_BLEND);
    DrawMeshes(frame, opaque, lightViewProjection, dataRoot);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Ribbons and billboards are flat and may show either winding to the camera, so culling is off
    // for them.
    glDisable(GL_CULL_FACE);
    if (GlProgram* unlit = UseSurface(0, frame, lightViewProjection)) {
        BindTexture(0);
        DrawLines(frame, *unlit);
        DrawParticles(frame, *unlit);
    }

    // Far to near, without writing depth, so that nearer transparent surfaces blend over farther.
    auto distance = [&](const MeshDraw* d) { return glm::length(glm::vec3(d->model[3]) - v.eye); };
    // Distance is measured to each mesh's origin. The stable sort keeps meshes at equal distance
    // in the frame's order, so they do not swap from one frame to the next and flicker.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [&](const MeshDraw* a, const MeshDraw* b) { return distance(a) > distance(b); });
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    DrawMeshes(frame, transparent, lightViewProjection, dataRoot);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // DrawMeshes leaves the winding its last mesh needed; this returns to OpenGL's default.
    glFrontFace(GL_CCW);
}

// Draws the meshes in the order given, which the transparent ones depend on. It changes program
// only when the variant differs from the previous mesh's.
void GlBackend::DrawMeshes(const RenderFrame& frame, const std::vector<const MeshDraw*>& draws,
                           const glm::mat4& lightViewProjection, const std::string& dataRoot) {
    const int lighting = frame.light.present ? kLit | (frame.light.shadows ? kShadows : 0) : 0;
    // No variant is -1, so the first mesh always selects a program.
    int current = -1;
    GlProgram* p = nullptr;
    for (const MeshDraw* d : draws) {
        const GpuMesh* m = MeshFor(d->mesh);
        if (!m) continue;
        const float det = Determinant3(d->model);
        // A scale of (1, 0, 1) has determinant 0, and the inverse taken below for the normals
        // would divide by it. Tiny meshes go too: a uniform scale of 0.00005 gives 1.25e-13.
        if (std::abs(det) < 1e-12f) continue;  // flattened to nothing
        const GLuint texture = d->material.texture.empty() ? 0 : textures_.Get(dataRoot, d->material.texture);
        const int variant = lighting | (texture ? kTexture : 0);
        if (variant != current) {
            p = UseSurface(variant, frame, lightViewProjection);
            current = variant;
        }
        if (!p) continue;
        // The world is left-handed (+z forward), so outward faces, wound counter-clockwise by the
        // right-hand rule, reach the screen clockwise; a mirroring scale turns them round again.
        glFrontFace(det < 0 ? GL_CCW : GL_CW);
        p->Set("uModel", d->model);
        // The inverse transpose keeps normals at right angles to an unevenly scaled surface. Under
        // a scale of (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), still perpendicular to
        // the tangent (1, -1, 0), which becomes (2, -1, 0).
        p->Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(d->model))));
        p->Set("uColor", d->material.color);
        p->Set("uUvOffset", d->material.textureOffset);
        p->Set("uUvScale", d->material.textureScale);
        BindTexture(texture);
        glBindVertexArray(m->vao);
        glDrawElements(GL_TRIANGLES, m->count, GL_UNSIGNED_INT, nullptr);
    }
}

// Sends one batch through the shared world buffers and draws it with the program the caller has
// made current. glBufferData replaces the whole store on each call, so batches can follow one
// another in a frame without disturbing those already issued.
void GlBackend::DrawStreamed(const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices) {
    if (indices.empty()) return;
    glBindVertexArray(worldStream_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, worldStream_.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, worldStream_.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
}

void GlBackend::DrawLines(const RenderFrame& frame, GlProgram& program) {
    const glm::vec3 eye = frame.view.eye;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    for (const LineDraw& line : frame.lines) {
        // A single point gives the ribbon no direction.
        if (line.points.size() < 2) continue;
        vertices.clear();
        indices.clear();
        const size_t n = line.points.size();
        for (size_t i = 0; i < n; ++i) {
            const glm::vec3 p = line.points[i];
            // An inner point takes the direction from its previous to its next neighbour, so the
            // ribbon bends evenly at corners; an end point uses its one segment. Coinciding points
            // would give a zero vector, which cannot be normalized, hence the fallback.
            glm::vec3 tangent = line.points[std::min(i + 1, n - 1)] - line.points[i == 0 ? 0 : i - 1];
            if (glm::length(tangent) < 1e-6f) tangent = glm::vec3(0, 1, 0);
            // At right angles to both the line and the direction to the eye, so the ribbon turns
            // its flat side to the camera. When the line points straight at the eye the product
            // vanishes and x is used.
            glm::vec3 side = glm::cross(glm::normalize(tangent), eye - p);
            side = glm::length(side) < 1e-6f ? glm::vec3(1, 0, 0) : glm::normalize(side);
            side *= line.width * 0.5f;
            vertices.push_back({p - side, {0, 1, 0}, {0, 0}});
            vertices.push_back({p + side, {0, 1, 0}, {0, 1}});
            if (i + 1 < n) {
                const auto a = static_cast<uint32_t>(2 * i);
                // Each point adds two vertices, so segment i joins vertices 2i to 2i + 3 with two
                // triangles: the first uses 0, 2, 1 and 1, 2, 3.
                indices.insert(indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
            }
        }
        program.Set("uColor", line.color);
        DrawStreamed(vertices, indices);
    }
}

void GlBackend::DrawParticles(const RenderFrame& frame, GlProgram& program) {
    // The view matrix's rows are the camera's right and up in world space.
    const glm::vec3 right(frame.view.view[0][0], frame.view.view[1][0], frame.view.view[2][0]);
    // GLM indexes the column first, so holding the second index at 1 while the first runs reads
    // along a row.
    const glm::vec3 up(frame.view.view[0][1], frame.view.view[1][1], frame.view.view[2][1]);
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    for (const ParticleDraw& p : frame.particles) {
        vertices.clear();
        indices.clear();
        const glm::vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        for (const glm::vec3& c : p.positions) {
            // Four vertices per particle, so the third one's indices start at 8. Counting starts
            // afresh for each group, as every group is a batch of its own.
            const auto base = static_cast<uint32_t>(vertices.size());
            vertices.push_back({c - r - u, {0, 1, 0}, {0, 0}});
            vertices.push_back({c + r - u, {0, 1, 0}, {1, 0}});
            vertices.push_back({c + r + u, {0, 1, 0}, {1, 1}});
            vertices.push_back({c - r + u, {0, 1, 0}, {0, 1}});
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        program.Set("uColor", p.color);
        DrawStreamed(vertices, indices);
    }
}

Result<ImageRgba> GlBackend::ReadPixels() {
    // lastViewport_ is set by Draw, so this also refuses a frame whose viewport had no area.
    if (lastViewport_.x <= 0 || lastViewport_.y <= 0) return Error{"nothing has been drawn yet"};
    ImageRgba image;
    image.width = lastViewport_.x;
    image.height = lastViewport_.y;
    // Widening before the multiplication keeps the byte count from overflowing int.
    std::vector<uint8_t> bottomUp(static_cast<size_t>(image.width) * image.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Reads the window's back buffer, whose contents are undefined after a buffer swap, so it has
    // to be called between Draw and the swap.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.pixels.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(image.width) * 4;
    // OpenGL returns the bottom row first and ImageRgba wants the top one: at height 720, row 0 is
    // copied from row 719.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.pixels[row * y], &bottomUp[row * (image.height - 1 - y)], row);
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;  // the window is opaque
    return image;
}

}  // namespace gw
