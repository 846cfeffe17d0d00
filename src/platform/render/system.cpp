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
#include "platform/render/ui_collect.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/scene_manager.h"
#include "platform/ui/system.h"

namespace gw {

namespace {

// Particle systems have no look of their own in level data: they are drawn as sand-coloured dust.
constexpr float kParticleSize = 0.12f;
const glm::vec4 kParticleColor{0.76f, 0.66f, 0.48f, 1};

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
    const auto start = std::chrono::steady_clock::now();
    backend_->Draw(Collect(), engine_.dataRoot);
    lastDrawSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

float ResolutionScale(Engine& engine) {
    SettingsStore& store = Settings(engine);
    if (!store.HasKey(kResolutionScaleKey)) return 1;
    return std::clamp(store.GetInt(kResolutionScaleKey, 100), 50, 100) / 100.0f;
}

const RenderFrame& RenderSystem::Collect() {
    frame_.Clear();
    frame_.viewport = viewport_;
    frame_.uiSize = engine_.System<UiSystem>().screenSize();
    frame_.renderScale = ResolutionScale(engine_);
    if (Camera* camera = Camera::main(engine_)) {
        frame_.hasCamera = true;
        CollectView(*camera);
        CollectLight();
        CollectMeshes();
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
        return;
    }
}

void RenderSystem::CollectMeshes() {
    const float alpha = InterpolationAlpha(engine_.time());
    for (MeshRenderer* r : engine_.FindObjectsOfType<MeshRenderer>()) {
        if (!r->visible()) continue;
        if (!IsPrimitiveMesh(r->mesh)) {
            if (reportedMeshes_.insert(r->mesh).second)
                engine_.log().Write("MeshRenderer on " + r->object().path() + ": mesh '" + r->mesh +
                                    "' is not drawn (only primitive meshes are)");
            continue;
        }
        MeshDraw d;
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
