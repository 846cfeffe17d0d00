/*
 * Builds one RenderFrame per drawn frame from the scene's components and passes it to the backend.
 * FrameEnd calls Collect, which clears the shared `frame_` and lets the Collect methods fill it in
 * turn. The view comes first because the sky reads its eye, far plane and colours, and the sky
 * comes before the meshes so that its ground plane leads the list. UI entries are appended from
 * back to front. The backend pointer is never null, since a NullBackend stands in when none is
 * given.
 */
#include "platform/render/system.h"

#include "platform/services/settings.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/activity_indicator.h"
#include "platform/render/camera.h"
#include "platform/core/drawn_shapes.h"
#include "platform/core/engine.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/fog.h"
#include "platform/render/primitives.h"
#include "platform/render/render_settings.h"
#include "platform/render/sky.h"
#include "platform/services/mesh_file.h"
#include "platform/services/settings.h"
#include "platform/render/ui_collect.h"
#include "platform/services/scene_manager.h"
#include "platform/ui/system.h"

namespace gw {

namespace {

// A unit primitive stretched from a to b along its y axis (the cylinder is 2 long).
glm::mat4 Between(glm::vec3 a, glm::vec3 b, float thickness) {
    // The cylinder has radius 0.5 and height 2, so x and z scale by the thickness (its diameter)
    // and y by half the length: a rod 3 long gets a y scale of 1.5. When both ends coincide, y
    // falls back to straight up and the rod is flattened to no height.
    const glm::vec3 d = b - a;
    const float length = glm::length(d);
    const glm::vec3 y = length > 1e-6f ? d / length : glm::vec3(0, 1, 0);
    // The helper must not be parallel to y, or the cross product would be zero and normalize would
    // fail; a rod lying nearly along x therefore uses the z axis.
    const glm::vec3 helper = std::abs(y.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
    const glm::vec3 x = glm::normalize(glm::cross(helper, y));
    const glm::vec3 z = glm::cross(x, y);
    glm::mat4 m(glm::vec4(x * thickness, 0), glm::vec4(y * (length * 0.5f), 0), glm::vec4(z * thickness, 0),
                glm::vec4((a + b) * 0.5f, 1));
    return m;
}

int ShadowQualitySetting(Engine& engine) { return kShadowQualityOption.Read(Settings(engine)); }

// How far between the last two physics steps this frame is drawn.
float InterpolationAlpha(const Time& t) {
    // With steps of 0.02 s, a last step at 1.02 and the time at 1.03, the result is 0.5. Without a
    // fixed step the newest pose is used.
    if (t.fixedDeltaTime <= 0) return 1;
    return std::clamp(static_cast<float>((t.time - t.fixedTime) / t.fixedDeltaTime), 0.0f, 1.0f);
}

// Where the nearest component at or above `object` that moves its drawn pose draws it, from the nodes.
glm::vec3 DrawnShift(SceneObject& object, float alpha) {
    // A source that returns no shift does not end the search; the walk goes on to the parents
    // until one gives a value.
    for (SceneObject* o = &object; o; o = o->parent())
        if (const DrawnPoseSource* pose = o->GetComponent<DrawnPoseSource>())
            if (const std::optional<glm::vec3> shift = pose->DrawnShift(alpha)) return *shift;
    return glm::vec3(0.0f);
}

}  // namespace

ViewSetup MakeView(const Camera& camera, glm::ivec2 viewport) {
    ViewSetup v;
    const Node& node = camera.node();
    v.eye = node.position();
    v.forward = node.forward();
    v.view = glm::lookAtLH(v.eye, v.eye + v.forward, node.up());
    // Both sides are raised to at least one pixel, so an empty viewport cannot cause a division by
    // zero.
    const float aspect = static_cast<float>(std::max(viewport.x, 1)) / static_cast<float>(std::max(viewport.y, 1));
    v.near = std::max(camera.nearClip, 0.001f);
    // Near stays above zero and far stays beyond near, because the projection divides by far minus
    // near.
    v.far = std::max(camera.farClip, v.near + 0.01f);
    v.projection = glm::perspectiveLH_NO(glm::radians(std::clamp(camera.fov, 1.0f, 179.0f)), aspect, v.near, v.far);
    v.clearColor = camera.clearColor;
    // These fog values are defaults: CollectView replaces them from an enabled Fog, and CollectSky
    // may change the colour again.
    v.fogColor = camera.clearColor;
    v.fogStart = v.far * 0.3f;
    v.fogEnd = v.far;
    return v;
}

RenderSystem::RenderSystem(Engine& engine) : engine_(engine), backend_(std::make_unique<NullBackend>()) {
    // The UI lays out its rectangles at frame end; it must do so before they are drawn.
    engine_.System<UiSystem>();
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // A null argument goes back to the NullBackend, so FrameEnd can call Draw without a check.
    backend_ = backend ? std::move(backend) : std::make_unique<NullBackend>();
}

void RenderSystem::SetViewport(glm::ivec2 size) {
    viewport_ = glm::max(size, glm::ivec2(1));
    engine_.System<UiSystem>().SetScreenSize(glm::vec2(viewport_));
}

void RenderSystem::FrameEnd() {
    if (!drawFrames) {
        // A skipped frame reports no drawing time instead of repeating the previous one.
        lastDrawSeconds_ = 0;
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    backend_->Draw(Collect(), engine_.dataRoot);
    lastDrawSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

float ResolutionScale(Engine& engine) { return kResolutionScaleOption.Read(Settings(engine)) / 100.0f; }

const RenderFrame& RenderSystem::Collect() {
    // The frame is a reused member, so the reference returned here shows new contents after the
    // next Collect.
    frame_.Clear();
    frame_.viewport = viewport_;
    frame_.uiSize = engine_.System<UiSystem>().screenSize();
    frame_.renderScale = ResolutionScale(engine_);
    if (Camera* camera = Camera::main(engine_)) {
        frame_.hasCamera = true;
        CollectView(*camera);
        CollectLight();
        CollectSky();
        CollectMeshes();
        CollectShapes();
        CollectLines();
    }
    if (drawUi) {
        // Markers are projected with the view collected above, so they have to come after
        // CollectView; being appended first also puts them below the canvases.
        CollectHudMarkers(engine_, frame_);
        CollectUi(engine_, frame_);
        for (auto& [id, collect] : overlays_) collect(frame_);
        CollectActivityIndicator(engine_, frame_);
    }
    return frame_;
}

int RenderSystem::AddOverlay(std::function<void(RenderFrame&)> collect) {
    // Ids count up from 1 and are not reused, so an old id cannot remove a later overlay; an
    // unknown id removes nothing.
    overlays_.emplace_back(nextOverlay_, std::move(collect));
    return nextOverlay_++;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const auto& o) { return o.first == id; });
}

void RenderSystem::CollectView(Camera& camera) {
    frame_.view = MakeView(camera, viewport_);
    if (Fog* fog = engine_.FindObjectOfType<Fog>(); fog && fog->enabled()) {
        frame_.view.fog = true;
        if (!fog->useClearColor) frame_.view.fogColor = fog->color;
        frame_.view.fogStart = fog->start;
        // The end is kept at least 0.01 past the start, so the fog range never has zero or
        // negative width.
        frame_.view.fogEnd = std::max(fog->end, fog->start + 0.01f);
    }
}

void RenderSystem::CollectLight() {
    for (Light* l : engine_.FindObjectsOfType<Light>()) {
        if (!l->isActiveAndEnabled() || l->type != LightType::Directional) continue;
        frame_.light.present = true;
        frame_.light.direction = l->node().forward();
        frame_.light.color = glm::vec3(l->color);
        frame_.light.intensity = l->intensity;
        frame_.light.shadows = l->shadows;
        frame_.light.shadowQuality = ShadowQualitySetting(engine_);
        // Only the first match is used; with no match `light` stays as Clear left it.
        return;
    }
}

void RenderSystem::CollectMeshes() {
    const float alpha = InterpolationAlpha(engine_.time());
    for (MeshRenderer* r : engine_.FindObjectsOfType<MeshRenderer>()) {
        if (!r->visible()) continue;
        MeshDraw d;
        if (!IsPrimitiveMesh(r->mesh)) {
            const auto& file = engine_.System<MeshLibrary>().Get(r->mesh);
            if (!file.ok()) {
                // insert reports true only for a name not seen before, so a mesh that keeps
                // failing is logged once while each frame still tries it again.
                if (reportedMeshes_.insert(r->mesh).second)
                    engine_.log().Write("MeshRenderer on " + r->object().path() + ": " + file.error() + " (not drawn)");
                continue;
            }
            d.file = file.value();
        }
        d.mesh = r->mesh;
        d.model = r->node().localToWorldMatrix();
        // The translation is multiplied on the left, which moves the mesh in world space whatever
        // its own rotation and scale.
        if (const glm::vec3 shift = DrawnShift(r->object(), alpha); shift != glm::vec3(0.0f))
            d.model = glm::translate(glm::mat4(1), shift) * d.model;
        d.material.color = r->color;
        d.material.texture = r->mainTexture.path;
        d.material.textureOffset = r->textureOffset;
        d.material.textureScale = r->textureScale;
        d.castShadows = r->castShadows;
        d.source = r;
        frame_.meshes.push_back(std::move(d));
    }
}

// The sky's colours, its fog colour and the ground plane that reaches past the far plane, moved
// with the camera in whole texture tiles so that its texture stays put on the ground.
void RenderSystem::CollectSky() {
    const Sky* sky = engine_.FindObjectOfType<Sky>();
    if (!sky || !sky->isActiveAndEnabled()) {
        // Without an active Sky, darker shades of the camera's clear colour serve as the ambient
        // light from above and below.
        frame_.sky.zenith = glm::vec3(frame_.view.clearColor) * 0.8f;
        frame_.sky.groundColor = glm::vec3(frame_.view.clearColor) * 0.5f;
        return;
    }
    frame_.sky.zenith = glm::vec3(sky->zenith);
    frame_.sky.groundColor = glm::vec3(sky->groundColor);
    frame_.view.clearColor = sky->horizon;
    const Fog* fog = engine_.FindObjectOfType<Fog>();
    // The fog's own colour survives only when an enabled Fog has useClearColor off; otherwise fog
    // follows the horizon, which has just become the clear colour.
    if (!fog || !fog->enabled() || fog->useClearColor) frame_.view.fogColor = sky->horizon;
    if (!sky->ground) return;
    const float tile = std::max(sky->groundTile, 0.01f);
    const float reach = frame_.view.far * 1.5f;
    // A move by one whole tile shifts the texture by exactly one repeat, which cannot be seen.
    // With 6 m tiles and the eye at x = 100, the plane sits at 17 * 6 = 102.
    const glm::vec2 at = glm::round(glm::vec2(frame_.view.eye.x, frame_.view.eye.z) / tile) * tile;
    MeshDraw d;
    d.mesh = "plane";
    const float scale = reach / 5;  // the plane is 10 wide
    d.model = glm::scale(glm::translate(glm::mat4(1), glm::vec3(at.x, sky->groundHeight, at.y)), glm::vec3(scale, 1, scale));
    d.material.color = sky->groundTint;
    d.material.texture = sky->groundTexture.path;
    // The plane spans twice the reach: a far plane of 1000 gives a reach of 1500, a scale of 300
    // and a width of 3000, which is 500 repeats of a 6 m tile.
    d.material.textureScale = glm::vec2(reach * 2 / tile);
    d.castShadows = false;
    d.source = sky;
    frame_.meshes.push_back(std::move(d));
}

// Rods (ropes) go after the meshes, points (particles) after the shapes before them.
void RenderSystem::CollectShapes() {
    DrawnShapes shapes;
    for (const ShapeSource* s : engine_.FindObjectsOfType<ShapeSource>()) {
        // Rods are cleared per source so that each is drawn once and under the right `source`;
        // points are left to pile up and are moved out after the loop.
        shapes.rods.clear();
        s->AddShapes(shapes);
        for (const DrawnRod& rod : shapes.rods) {
            MeshDraw d;
            d.mesh = "cylinder";
            d.model = Between(rod.from, rod.to, rod.thickness);
            d.material.color = rod.color;
            // Casting to void gives the address of the whole object, not of its ShapeSource base,
            // which may lie at an offset.
            d.source = dynamic_cast<const void*>(s);
            frame_.meshes.push_back(std::move(d));
        }
    }
    for (DrawnPoints& points : shapes.points) frame_.particles.push_back(std::move(points));
}

void RenderSystem::CollectLines() {
    for (LineRenderer* l : engine_.FindObjectsOfType<LineRenderer>()) {
        if (!l->isActiveAndEnabled() || l->positionCount() < 2) continue;
        LineDraw d;
        d.width = l->width;
        d.color = l->color;
        for (int i = 0; i < l->positionCount(); ++i) d.points.push_back(l->WorldPosition(i));
        frame_.lines.push_back(std::move(d));
    }
}

}  // namespace gw
