#pragma once
// Drawing. At the end of every frame (after the UI has laid out its rectangles) the render system
// gathers what the loaded scenes show into a RenderFrame and hands it to its backend:
// - the main camera's view (Camera::main), its clear colour as the sky, and distance fog (Fog);
// - the first enabled directional Light, with a shadow map when its `shadows` is on;
// - the Sky (sky.h): its colours, and its ground plane as the frame's first mesh;
// - every visible MeshRenderer (a DrawnPoseSource above it, such as a Rigidbody with `interpolate`,
//   moves its subtree's drawn pose), every LineRenderer;
// - the shapes every ShapeSource hands over (core/drawn_shapes.h): rods (a hoist Rope's wire) as
//   thin cylinders after the meshes, points (a ParticleSystem's dust) as particles;
// - the player's shadow quality from the settings store (render_settings.h), every frame.
// - the UI: root canvases by sortingOrder, and below them the HUD markers when the scene's
//   HudMarkerManager renders (ui_collect.h), and above all the activity indicator when it shows
//   (activity_indicator.h). `drawUi` off leaves all of this out (pictures of a level itself).
// Without a camera only the UI is drawn, over black. A MeshRenderer naming a mesh file is drawn
// with the file's surfaces (MeshLibrary); one that cannot be loaded is skipped, with one log line
// per mesh name.
//
// The system starts with a NullBackend; the window build sets the OpenGL one. Created on first use
// with engine.System<RenderSystem>().
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine_system.h"
#include "platform/render/backend.h"
#include "platform/render/frame.h"

namespace gw {

class Engine;
class Camera;

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }
    // The drawing surface in pixels (the window's drawable size). The UI's screen follows it.
    void SetViewport(glm::ivec2 size);
    glm::ivec2 viewport() const { return viewport_; }
    bool drawUi = true;
    // Off, the end of a frame draws nothing and the last picture stays (a screenshot run steps the
    // frames before its picture without drawing them).
    bool drawFrames = true;

    // Something drawn above the UI (the ad network's ads): called at the end of every Collect, in the
    // order added, after the canvases. Returns an id for RemoveOverlay.
    int AddOverlay(std::function<void(RenderFrame&)> collect);
    void RemoveOverlay(int id);

    // Gathers the frame from the loaded scenes without drawing it.
    const RenderFrame& Collect();
    const RenderFrame& frame() const { return frame_; }
    void FrameEnd() override;

    // Wall-clock seconds the last FrameEnd took (gathering and submitting), for the frame-time split.
    double lastDrawSeconds() const { return lastDrawSeconds_; }

private:
    void CollectView(Camera& camera);
    void CollectLight();
    void CollectSky();
    void CollectMeshes();
    void CollectShapes();
    void CollectLines();

    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    glm::ivec2 viewport_{1280, 720};
    RenderFrame frame_;
    std::set<std::string> reportedMeshes_;
    std::vector<std::pair<int, std::function<void(RenderFrame&)>>> overlays_;
    int nextOverlay_ = 1;
    double lastDrawSeconds_ = 0;
};

// The player's resolution scale for the 3D scene (kResolutionScaleOption), read from the settings
// store every frame, as a fraction of the screen.
float ResolutionScale(Engine& engine);

// The view of a camera on a viewport: left-handed world (+x right, +y up, +z forward) looking
// along the camera node's forward.
ViewSetup MakeView(const Camera& camera, glm::ivec2 viewport);

}  // namespace gw
