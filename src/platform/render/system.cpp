#include "platform/render/system.h"

#include "platform/services/settings.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/activity_indicator.h"
#include "platform/render/camera.h"
#include "platform/core/engine.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/physics/particle_system.h"
#include "platform/render/fog.h"
#include "platform/render/primitives.h"
#include "platform/render/render_settings.h"
#include "platform/render/sky.h"
#include "platform/physics/rope.h"
#include "platform/services/mesh_file.h"
#include "platform/services/settings.h"
#include "platform/render/ui_collect.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/scene_manager.h"
#include "platform/ui/system.h"

namespace gw {

namespace {

// Particle systems have no look of their own in level data: they are drawn as sand-coloured dust.
constexpr float kParticleSize = 0.12f;
const glm::vec4 kParticleColor{0.76f, 0.66f, 0.48f, 1};
// Hoist ropes are drawn as steel wire from their top to their hook.
constexpr float kRopeThickness = 0.05f;
const glm::vec4 kRopeColor{0.16f, 0.16f, 0.17f, 1};

// A unit primitive stretched from a to b along its y axis (the cylinder is 2 long).
glm::mat4 Between(glm::vec3 a, glm::vec3 b, float thickness) {
    const glm::vec3 d = b - a;
    const float length = glm::length(d);
    const glm::vec3 y = length > 1e-6f ? d / length : glm::vec3(0, 1, 0);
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
    if (t.fixedDeltaTime <= 0) return 1;
    return std::clamp(static_cast<float>((t.time - t.fixedTime) / t.fixedDeltaTime), 0.0f, 1.0f);
}

// The nearest interpolating dynamic body at or above `object`, or null.
const Rigidbody* InterpolatingBody(SceneObject& object) {
    for (SceneObject* o = &object; o; o = o->parent())
        if (const Rigidbody* rb = o->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
            return rb->interpolate && !rb->isKinematic && rb->inWorld() ? rb : nullptr;
    return nullptr;
}

}  // namespace

ViewSetup MakeView(const Camera& camera, glm::ivec2 viewport) {
    ViewSetup v;
    const Node& node = camera.node();
    v.eye = node.position();
    v.forward = node.forward();
    v.view = glm::lookAtLH(v.eye, v.eye + v.forward, node.up());
    const float aspect = static_cast<float>(std::max(viewport.x, 1)) / static_cast<float>(std::max(viewport.y, 1));
    v.near = std::max(camera.nearClip, 0.001f);
    v.far = std::max(camera.farClip, v.near + 0.01f);
    v.projection = glm::perspectiveLH_NO(glm::radians(std::clamp(camera.fov, 1.0f, 179.0f)), aspect, v.near, v.far);
    v.clearColor = camera.clearColor;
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
    backend_ = backend ? std::move(backend) : std::make_unique<NullBackend>();
}

void RenderSystem::SetViewport(glm::ivec2 size) {
    viewport_ = glm::max(size, glm::ivec2(1));
    engine_.System<UiSystem>().SetScreenSize(glm::vec2(viewport_));
}

void RenderSystem::FrameEnd() {
    if (!drawFrames) {
        lastDrawSeconds_ = 0;
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    backend_->Draw(Collect(), engine_.dataRoot);
    lastDrawSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

float ResolutionScale(Engine& engine) { return kResolutionScaleOption.Read(Settings(engine)) / 100.0f; }

const RenderFrame& RenderSystem::Collect() {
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
        CollectRopes();
        CollectLines();
        CollectParticles();
    }
    if (drawUi) {
        CollectHudMarkers(engine_, frame_);
        CollectUi(engine_, frame_);
        for (auto& [id, collect] : overlays_) collect(frame_);
        CollectActivityIndicator(engine_, frame_);
    }
    return frame_;
}

int RenderSystem::AddOverlay(std::function<void(RenderFrame&)> collect) {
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
                if (reportedMeshes_.insert(r->mesh).second)
                    engine_.log().Write("MeshRenderer on " + r->object().path() + ": " + file.error() + " (not drawn)");
                continue;
            }
            d.file = file.value();
        }
        d.mesh = r->mesh;
        d.model = r->node().localToWorldMatrix();
        if (const Rigidbody* body = InterpolatingBody(r->object())) {
            const glm::vec3 shift = body->InterpolatedPosition(alpha) - body->node().position();
            d.model = glm::translate(glm::mat4(1), shift) * d.model;
        }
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
        frame_.sky.zenith = glm::vec3(frame_.view.clearColor) * 0.8f;
        frame_.sky.groundColor = glm::vec3(frame_.view.clearColor) * 0.5f;
        return;
    }
    frame_.sky.zenith = glm::vec3(sky->zenith);
    frame_.sky.groundColor = glm::vec3(sky->groundColor);
    frame_.view.clearColor = sky->horizon;
    const Fog* fog = engine_.FindObjectOfType<Fog>();
    if (!fog || !fog->enabled() || fog->useClearColor) frame_.view.fogColor = sky->horizon;
    if (!sky->ground) return;
    const float tile = std::max(sky->groundTile, 0.01f);
    const float reach = frame_.view.far * 1.5f;
    const glm::vec2 at = glm::round(glm::vec2(frame_.view.eye.x, frame_.view.eye.z) / tile) * tile;
    MeshDraw d;
    d.mesh = "plane";
    const float scale = reach / 5;  // the plane is 10 wide
    d.model = glm::scale(glm::translate(glm::mat4(1), glm::vec3(at.x, sky->groundHeight, at.y)), glm::vec3(scale, 1, scale));
    d.material.color = sky->groundTint;
    d.material.texture = sky->groundTexture.path;
    d.material.textureScale = glm::vec2(reach * 2 / tile);
    d.castShadows = false;
    d.source = sky;
    frame_.meshes.push_back(std::move(d));
}

void RenderSystem::CollectRopes() {
    for (Rope* rope : engine_.FindObjectsOfType<Rope>()) {
        if (!rope->isActiveAndEnabled() || !rope->hook) continue;
        MeshDraw d;
        d.mesh = "cylinder";
        d.model = Between(rope->topPosition(), rope->hook->node().position(), kRopeThickness);
        d.material.color = kRopeColor;
        d.source = rope;
        frame_.meshes.push_back(std::move(d));
    }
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

void RenderSystem::CollectParticles() {
    for (ParticleSystem* p : engine_.FindObjectsOfType<ParticleSystem>()) {
        if (!p->isActiveAndEnabled() || p->particles().empty()) continue;
        ParticleDraw d;
        d.size = kParticleSize;
        d.color = kParticleColor;
        d.positions.reserve(p->particles().size());
        for (const ParticleSystem::Particle& particle : p->particles()) d.positions.push_back(particle.position);
        frame_.particles.push_back(std::move(d));
    }
}

}  // namespace gw
