/*
 * Renders a frame in passes that share one GL context and one list of instances. Draw plans the
 * shadows, fills the shadow map, draws the scene into the scaled target, presents that and puts
 * the UI on top. The shadow and scene passes both clear the instance list, build batches from mesh
 * draws, upload the list and then draw the batches, so a pass must finish drawing before the next
 * one refills it. Surface programs are built on first use and get their frame-wide uniforms once a
 * frame. The passes hand GL state on to each other, so what a pass changes and the next does not
 * set has to be put back.
 */
#include "platform/render/internal/gl_backend.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/log.h"
#include "platform/render/internal/gl_shaders.h"
#include "platform/services/mesh_file.h"

namespace gw {

namespace {


// Where a mesh's coarse copy is kept beside it.
std::string FarKey(const std::string& mesh) { return mesh + "\n(far)"; }

// Streamed geometry (lines, particles) leaves the per-instance attributes off and sets them as
// constants.
void SetVertexLayout(bool instanced) {
    // The vertex array and the vertex buffer must already be bound: each pointer call records the
    // buffer bound at that moment in the current vertex array. Locations 0, 1 and 2 match the
    // inputs of the surface shader.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // Nine attributes in a row hold one instance's data. A divisor of 1 moves them on once per
    // instance instead of once per vertex. Only the enabling is done here; where they point is not
    // set.
    for (GLuint a = kInstanceAttribute; instanced && a < kInstanceAttribute + 9; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
}

}  // namespace

GlBackend::GlBackend(Log& log) : log_(log), textures_(log), texts_(log) {}

// When Init fails, the partly made backend is destroyed on return, and its destructor releases
// what had been created.
Result<std::unique_ptr<GlBackend>> GlBackend::Create(Log& log) {
    std::unique_ptr<GlBackend> backend(new GlBackend(log));
    if (Status s = backend->Init(); !s) return Error{s.error()};
    return backend;
}

Status GlBackend::Init() {
    // Builds the variant with light, high-quality shadows and texture at once, so that a broken
    // surface shader fails Create instead of the first frame. The other variants wait until
    // something needs them.
    if (!UseSurface(kLit | kShadowHigh | kTexture, RenderFrame{}, ShadowSetup{})) return Error{"the surface shader failed"};
    if (Status s = depth_.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment); !s) return s;
    if (Status s = sky_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment); !s) return s;
    if (Status s = ui_.Build("ui", shaders::kUiVertex, shaders::kUiFragment); !s) return s;
    glGenBuffers(1, &instanceBuffer_);
    for (const char* name : {"box", "sphere", "cylinder", "capsule", "plane"})
        for (bool coarse : {false, true}) {
            // A primitive is a model of one white, untextured surface. The full mesh is stored
            // under its plain name and the coarse one under FarKey, the two keys ModelFor looks
            // up.
            GpuModel model;
            model.surfaces.push_back({Upload(BuildPrimitiveMesh(name, coarse)), glm::vec4(1), "", true});
            models_.emplace(coarse ? FarKey(name) : name, std::move(model));
        }
    // The sky is drawn without vertex attributes, but the core profile still requires a bound
    // vertex array for any draw.
    glGenVertexArrays(1, &emptyVao_);

    for (Stream* s : {&worldStream_, &uiStream_}) {
        glGenVertexArrays(1, &s->vao);
        glGenBuffers(1, &s->vbo);
        glGenBuffers(1, &s->ebo);
    }
    // The attribute pointers remember the buffer object, not its contents, so DrawStreamed can
    // replace the data on every call without setting the layout again.
    glBindVertexArray(worldStream_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, worldStream_.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, worldStream_.ebo);
    SetVertexLayout(false);
    glBindVertexArray(uiStream_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, uiStream_.vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    // Stands in wherever a draw has no texture: sampling it gives 1 in every channel, so
    // multiplying by it changes nothing.
    ImageRgba white;
    white.width = white.height = 1;
    white.pixels = {255, 255, 255, 255};
    white_ = UploadTexture(white, false);
    glGenFramebuffers(1, &shadowFbo_);
    // A token map to check the framebuffer with; the real one is made when shadows are first drawn
    // (16 bits a texel: 8 MB at high quality, nothing while shadows are off).
    EnsureShadowMap(16);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The window's framebuffer is bound again before the status is tested, so the error path does
    // not leave the shadow framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) return Error{"the shadow map framebuffer is incomplete"};
    return {};
}

// The depth map is made (again) at the size the shadow quality asks for. Sixteen bits of depth
// over the light's box (a few hundred metres) resolve millimetres, far finer than a texel.
void GlBackend::EnsureShadowMap(int size) {
    // Cheap to call each frame: the texture is remade only when the size changes, as when the
    // quality moves between 1 (1024) and 2 (2048).
    if (size == shadowMapSize_) return;
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // With the compare mode set below, linear filtering blends the results of neighbouring depth
    // comparisons, not the depths themselves, which softens shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, kShadowMapWrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, kShadowMapWrap);
#ifndef __EMSCRIPTEN__
    // A border depth of 1 is as far as depth goes, so the comparison passes for lookups beside the
    // map and ground outside the light's box counts as lit.
    const float border[] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
#endif
    // A lookup returns the outcome of a test instead of a depth: 1 where the given depth is less
    // than or equal to the stored one (lit), 0 where something nearer to the light was recorded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // The new texture has a new name, so it must be attached again. This ends with framebuffer 0
    // bound, whatever was bound before; callers have to bind their own target afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // There is no colour attachment, and desktop GL 3.3 calls the framebuffer incomplete if its
    // draw or read buffer names a missing one.
    DrawNoColour();
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowMapSize_ = size;
}

// Needs the context to be current, as these are GL calls. GL ignores the name 0, so objects that
// were never made do no harm.
GlBackend::~GlBackend() {
    for (auto& [name, model] : models_)
        for (GpuSurface& s : model.surfaces) {
            glDeleteVertexArrays(1, &s.mesh.vao);
            glDeleteBuffers(1, &s.mesh.vbo);
            glDeleteBuffers(1, &s.mesh.ebo);
        }
    for (Stream* s : {&worldStream_, &uiStream_}) {
        glDeleteVertexArrays(1, &s->vao);
        glDeleteBuffers(1, &s->vbo);
        glDeleteBuffers(1, &s->ebo);
    }
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &shadowMap_);
    glDeleteFramebuffers(1, &shadowFbo_);
}

// The vertex array is bound before the index buffer because the index binding is part of its
// state. It is unbound at the end, so that a later index buffer binding does not replace this
// mesh's. The caller owns the three objects.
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
    SetVertexLayout(true);
    glBindVertexArray(0);
    m.count = static_cast<GLsizei>(mesh.indices.size());
    return m;
}

// Primitives are made at start, each also coarse; a mesh file's surfaces go to the GPU the first
// time they are drawn.
const GlBackend::GpuModel* GlBackend::ModelFor(const MeshDraw& draw, MeshDetail detail) {
    // Proxy detail requires draw.file, which is read without a test. The key is the mesh name for
    // Full and FarKey of it for Far; a proxy uses FarKey of the proxy's name, so a "box" proxy
    // finds the coarse box made by Init.
    const bool proxy = detail == MeshDetail::Proxy;
    const std::string& mesh = proxy ? draw.file->shadowProxy : draw.mesh;
    const std::string key = detail == MeshDetail::Full ? mesh : FarKey(mesh);
    auto it = models_.find(key);
    if (it != models_.end()) return &it->second;
    // Reached when nothing is stored under the key. Without a file there is nothing to upload, and
    // a proxy is only looked up, never uploaded, so callers must expect null.
    if (!draw.file || proxy) return nullptr;
    GpuModel model;
    for (const MeshSurface& s : detail == MeshDetail::Far ? draw.file->farSurfaces : draw.file->surfaces)
        model.surfaces.push_back({Upload(s.mesh), s.color, s.texture, s.tint});
    return &models_.emplace(key, std::move(model)).first->second;
}

// Leaves texture unit 0 active, so the shadow map on unit 1 stays bound while surfaces change
// their textures.
void GlBackend::BindTexture(GLuint texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? texture : white_);
}

void GlBackend::Draw(const RenderFrame& frame, const std::string& dataRoot) {
    // Comes first: the new number makes the stamp of each surface program out of date, so
    // UseSurface sends this frame's uniforms again.
    ++frameNumber_;
    drawCalls_ = 0;
    trianglesUnflushed_ = 0;
    lastViewport_ = frame.viewport;
    sceneTarget_.Begin(frame.viewport, frame.renderScale);
    // Without a camera the frame is cleared to black and only the UI is drawn on it.
    const glm::vec4 clear = frame.hasCamera ? frame.view.clearColor : glm::vec4(0, 0, 0, 1);
    glClearColor(clear.r, clear.g, clear.b, 1);
    // glClear obeys the depth mask; with depth writes off, the last frame's depth would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (frame.hasCamera) {
        const ShadowSetup shadows = PlanShadows(frame);
        if (shadows.quality > 0) ShadowPass(frame, shadows, dataRoot);
        ScenePass(frame, shadows, dataRoot);
    }
    sceneTarget_.Present(ui_, uiStream_.vao, uiStream_.vbo, frame.uiSize);
    UiPass(frame, dataRoot);
    texts_.EndFrame();
}

// An orthographic box around the part of the view near the eye, snapped to whole shadow-map
// texels so that shadow edges do not crawl while the camera moves. Low quality covers less
// ground with a smaller map.
GlBackend::ShadowSetup GlBackend::PlanShadows(const RenderFrame& frame) {
    // This untouched setup is what callers get when there is no light, the light casts no shadows
    // or the quality is 0 or less. Qualities above 2 count as 2.
    ShadowSetup s;
    if (!frame.light.present || !frame.light.shadows || frame.light.shadowQuality <= 0) return s;
    s.quality = std::min(frame.light.shadowQuality, 2);
    s.mapSize = s.quality == 2 ? 2048 : 1024;
    const float reach = std::min(frame.view.far, s.quality == 2 ? kShadowDistance : kShadowDistance * 0.75f);
    // For a reach of 80 the centre lies 40 ahead of the eye and the radius is 48, so along the
    // view the box runs from 8 behind the eye to 88 in front.
    const glm::vec3 center = frame.view.eye + frame.view.forward * (reach * 0.5f);
    const float radius = reach * 0.6f;
    const glm::vec3 dir = glm::normalize(frame.light.direction);
    // A view cannot be built from an up vector parallel to its direction. Within about 8 degrees
    // of vertical (cosine above 0.99) the z axis takes over from y.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const float back = 150;
    // Left-handed like the camera's view, so that faces keep their winding in both passes.
    const glm::mat4 view = glm::lookAtLH(center - dir * back, center, up);
    // The light's eye stands 150 before the centre, so casters well outside the visible part still
    // land in the map. With a radius of 48 the depth range ends at 246.
    glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, back + radius * 2);
    // Clip space spans 2 units over the map, so half the map size turns it into texels. If the
    // world origin falls at texel 100.3, the projection is shifted by -0.3 texel, which is -0.3 /
    // 1024 for a map of 2048. The world then keeps its place on the texel grid as the box moves.
    const float half = static_cast<float>(s.mapSize) * 0.5f;
    const glm::vec4 origin = projection * view * glm::vec4(0, 0, 0, 1) * half;
    const glm::vec2 offset = (glm::round(glm::vec2(origin)) - glm::vec2(origin)) / half;
    projection[3][0] += offset.x;
    projection[3][1] += offset.y;
    s.viewProjection = projection * view;
    // One and a half texels of world space: the lookup leaves the surface's own depth behind.
    s.normalOffset = 1.5f * (2 * radius) / static_cast<float>(s.mapSize);
    return s;
}

void GlBackend::ShadowPass(const RenderFrame& frame, const ShadowSetup& shadows, const std::string& dataRoot) {
    // Transparent meshes are left out: the map stores only depth, so they would cast shadows as
    // solid as opaque ones.
    std::vector<const MeshDraw*> casters;
    for (const MeshDraw& d : frame.meshes)
        if (d.castShadows && !d.material.transparent()) casters.push_back(&d);
    std::vector<Batch> batches;
    instances_.clear();
    BuildBatches(casters, shadows.viewProjection, dataRoot, false, DetailRule::Simplest(), batches);
    UploadInstances();

    // Must come before the framebuffer is bound, since remaking the map leaves framebuffer 0
    // bound.
    EnsureShadowMap(shadows.mapSize);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadows.mapSize, shadows.mapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // The faces turned towards the light, pushed back in proportion to their slope in the map, so
    // steep faces (which cover a range of depths per texel) do not stripe themselves.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    depth_.Use();
    depth_.Set("uLightViewProjection", shadows.viewProjection);
    for (const Batch& b : batches) {
        glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        DrawBatch(b);
    }
    // The offset would otherwise also push back the scene's own triangles.
    glDisable(GL_POLYGON_OFFSET_FILL);
    // The shadow framebuffer is still bound here; the scene has to go back to its own target.
    sceneTarget_.Rebind();
}

// The caller must test for null. A variant that failed once is remembered as failed, so it is
// neither compiled nor logged again. The frame and shadows have to be the same for all calls
// within a frame, because only the first call's values are sent.
GlProgram* GlBackend::UseSurface(int variant, const RenderFrame& frame, const ShadowSetup& shadows) {
    GlProgram& p = surfaces_[variant];
    if (!p.id()) {
        if (surfaceFailed_[variant]) return nullptr;
        char defines[128];
        // High wins if both shadow bits are set. For kLit | kShadowHigh | kTexture the text
        // defines LIT 1, SHADOWS 2 and TEXTURE 1.
        const int shadowLevel = variant & kShadowHigh ? 2 : (variant & kShadowLow ? 1 : 0);
        std::snprintf(defines, sizeof defines, "#define LIT %d\n#define SHADOWS %d\n#define TEXTURE %d\n",
                      variant & kLit ? 1 : 0, shadowLevel, variant & kTexture ? 1 : 0);
        std::string vs = defines, fs = defines;
        vs.append(shaders::kSurfaceVertex);
        fs.append(shaders::kSurfaceFragment);
        if (Status s = p.Build("surface " + std::to_string(variant), vs.c_str(), fs.c_str()); !s) {
            surfaceFailed_[variant] = true;
            log_.Write(s.error());
            return nullptr;
        }
    }
    // Made current even when its uniforms are up to date, because another program may have been
    // used since. Uniform values stay with their program, so they need no resending within the
    // frame.
    p.Use();
    if (surfaceFrame_[variant] == frameNumber_) return &p;
    surfaceFrame_[variant] = frameNumber_;
    const ViewSetup& v = frame.view;
    const LightSetup& l = frame.light;
    p.Set("uViewProjection", v.projection * v.view);
    p.Set("uLightViewProjection", shadows.viewProjection);
    p.Set("uNormalOffset", shadows.normalOffset);
    // The map size can be 0 when shadows are off; the lower bound of 1 avoids dividing by it.
    p.Set("uShadowTexel", glm::vec2(1.0f / static_cast<float>(std::max(shadows.mapSize, 1))));
    p.Set("uEye", v.eye);
    p.Set("uFogColor", LinearFromSrgb(glm::vec3(v.fogColor)));
    // Fog off is fog beyond anything drawn.
    p.Set("uFogRange", v.fog ? glm::vec2(v.fogStart, v.fogEnd) : glm::vec2(1e30f, 2e30f));
    // Without a light the direction is a fixed downward unit vector, since normalizing a zero
    // vector gives no usable numbers. The light colour becomes 0 and the ambient factor 1.
    p.Set("uLightDirection", l.present ? glm::normalize(l.direction) : glm::vec3(0, -1, 0));
    p.Set("uLightColor", l.present ? LinearFromSrgb(l.color) * l.intensity : glm::vec3(0));
    const float ambient = l.present ? l.ambient : 1.0f;
    // The sky's share is weighted more than the ground's: with an ambient of 0.5 the zenith colour
    // is scaled by 0.8 and the ground colour by 0.5.
    p.Set("uSkyAmbient", LinearFromSrgb(frame.sky.zenith) * ambient * 1.6f);
    p.Set("uGroundAmbient", LinearFromSrgb(frame.sky.groundColor) * ambient);
    // These are texture units, not texture names: BindTexture fills unit 0 and ScenePass puts the
    // shadow map on unit 1.
    p.Set("uTexture", 0);
    p.Set("uShadowMap", 1);
    return &p;
}

void GlBackend::ScenePass(const RenderFrame& frame, const ShadowSetup& shadows, const std::string& dataRoot) {
    const ViewSetup& v = frame.view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);

    // Opaque draws far larger than a machine (the ground, a slab under the site) go after the
    // rest: they lie behind most of what stands on them, so their pixels there fail the depth test
    // before they are shaded. When the rest is many triangles, they go first instead
    // (gl_backend.h).
    std::vector<const MeshDraw*> opaque, backdrop, transparent;
    for (const MeshDraw& d : frame.meshes) {
        // The size is the bounds' w times the model's largest scale, so a small mesh stretched
        // wide counts as large. Transparency is tested first, so a large transparent draw is still
        // sorted with the transparent ones.
        const bool large = LocalBounds(d, false).w * LargestScale(d.model) > kBackdropRadius;
        (d.material.transparent() ? transparent : large ? backdrop : opaque).push_back(&d);
    }
    // Far to near, so that nearer transparent surfaces blend over farther ones.
    auto distance = [&](const MeshDraw* d) { return glm::length(glm::vec3(d->model[3]) - v.eye); };
    // Distance is measured to the model's origin, not to its nearest point. The stable sort keeps
    // draws at equal distance in the frame's order, so they do not swap from one frame to the
    // next.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [&](const MeshDraw* a, const MeshDraw* b) { return distance(a) > distance(b); });
    std::vector<Batch> opaqueBatches, backdropBatches, transparentBatches;
    // Cleared once for the three lists: their instances share one buffer, which is uploaded after
    // the last list is built and before the first draw.
    instances_.clear();
    const glm::mat4 viewProjection = v.projection * v.view;
    const DetailRule rule = DetailRule::ForView(v, frame.viewport);
    BuildBatches(opaque, viewProjection, dataRoot, false, rule, opaqueBatches);
    BuildBatches(backdrop, viewProjection, dataRoot, false, rule, backdropBatches);
    BuildBatches(transparent, viewProjection, dataRoot, true, rule, transparentBatches);
    UploadInstances();

    glDisable(GL_BLEND);
    const bool backdropFirst = Triangles(opaqueBatches) >= kTrianglesToHideBackdrop;
    DrawMeshes(frame, shadows, backdropFirst ? backdropBatches : opaqueBatches);
    DrawMeshes(frame, shadows, backdropFirst ? opaqueBatches : backdropBatches);
    // After the opaque meshes, so the sky is shaded only where they left the background open, and
    // before the blended draws, which need it behind them.
    SkyPass(frame);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Lines and particles are shown whichever way their triangles face.
    glDisable(GL_CULL_FACE);
    // Variant 0 has no light, shadows or texture. If it cannot be built, only lines and particles
    // are missing from the frame.
    if (GlProgram* unlit = UseSurface(0, frame, shadows)) {
        BindTexture(0);
        DrawLines(frame, *unlit);
        DrawParticles(frame, *unlit);
    }
    glEnable(GL_CULL_FACE);
    // Transparent surfaces are still tested against the opaque depth but do not write their own,
    // so one cannot cut away parts of another that is drawn later.
    glDepthMask(GL_FALSE);
    DrawMeshes(frame, shadows, transparentBatches);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
}

void GlBackend::SkyPass(const RenderFrame& frame) {
    const ViewSetup& v = frame.view;
    // The depth buffer was cleared to 1. A sky lying exactly at the far plane passes there with
    // LEQUAL, while LESS would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky_.Use();
    sky_.Set("uInverseViewProjection", glm::inverse(v.projection * v.view));
    sky_.Set("uEye", v.eye);
    sky_.Set("uZenith", LinearFromSrgb(frame.sky.zenith));
    // The horizon takes the fog colour, so meshes that fade fully into the fog match the sky
    // behind them.
    sky_.Set("uHorizon", LinearFromSrgb(glm::vec3(v.fogColor)));
    sky_.Set("uSunDirection", frame.light.present ? glm::normalize(frame.light.direction) : glm::vec3(0, -1, 0));
    sky_.Set("uSunColor", frame.light.present ? LinearFromSrgb(frame.light.color) : glm::vec3(0));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    // Puts back what ScenePass set up; lines and particles are drawn next and rely on this depth
    // state.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
}

void GlBackend::DrawMeshes(const RenderFrame& frame, const ShadowSetup& shadows, const std::vector<Batch>& batches) {
    // The shadow bits count only together with a light. Without one the variant is 0 or kTexture,
    // even if the setup asks for shadows.
    const int shadowBits = shadows.quality == 2 ? kShadowHigh : (shadows.quality == 1 ? kShadowLow : 0);
    const int lighting = frame.light.present ? kLit | shadowBits : 0;
    // Values no batch can have, so the first batch sets program, winding and texture. After that a
    // change is sent only when a batch differs from the one before.
    int current = -1, facing = -1;
    GLuint bound = ~0u;
    GlProgram* p = nullptr;
    for (const Batch& b : batches) {
        const int variant = lighting | (b.texture ? kTexture : 0);
        if (variant != current) {
            p = UseSurface(variant, frame, shadows);
            current = variant;
        }
        // Only batches of the failed variant are skipped; a later batch with another variant sets
        // p again.
        if (!p) continue;
        // The world is left-handed (+z forward), so outward faces, wound counter-clockwise by the
        // right-hand rule, reach the screen clockwise; a mirroring scale turns them round again.
        if (facing != static_cast<int>(b.mirrored)) glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        facing = static_cast<int>(b.mirrored);
        if (bound != b.texture) BindTexture(b.texture);
        bound = b.texture;
        DrawBatch(b);
    }
}

// Draws with the program and texture that are current, which the caller has to set. The indices
// are read as triangles, so lines must arrive as triangles too. Each call replaces both buffers
// whole, and an empty index list draws nothing.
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
    ++drawCalls_;
}

// Reads the window's back buffer, so it has to run after Draw and before the buffers are swapped,
// when the contents become undefined. It leaves framebuffer 0 bound.
Result<ImageRgba> GlBackend::ReadPixels() {
    if (lastViewport_.x <= 0 || lastViewport_.y <= 0) return Error{"nothing has been drawn yet"};
    ImageRgba image;
    image.width = lastViewport_.x;
    image.height = lastViewport_.y;
    // The width is widened before multiplying, so the byte count is not computed in int.
    std::vector<uint8_t> bottomUp(static_cast<size_t>(image.width) * image.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.pixels.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(image.width) * 4;
    // GL returns the bottom row first, while the image starts at the top. With a height of 3, rows
    // 0, 1 and 2 are copied from rows 2, 1 and 0.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.pixels[row * y], &bottomUp[row * (image.height - 1 - y)], row);
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;  // the window is opaque
    return image;
}

}  // namespace gw
