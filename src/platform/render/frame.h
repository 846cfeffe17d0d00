#pragma once
// One frame's drawing, as the render system hands it to a backend: plain values, no scene objects,
// so that a backend never touches the scene and tests can read what would be drawn.
//
// 3D is in world units (+y up); the UI is in screen pixels with the origin at the bottom left.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/drawn_shapes.h"
#include "platform/core/image_rgba.h"
#include "platform/services/mesh_file.h"
#include "platform/ui/text.h"

namespace gw {

struct DrawMaterial {
    glm::vec4 color{1};
    std::string texture;  // a path under the data folder; empty = plain colour
    glm::vec2 textureOffset{0};
    glm::vec2 textureScale{1};

    bool transparent() const { return color.a < 0.999f; }
};

struct MeshDraw {
    std::string mesh;  // a primitive name (primitives.h) or a mesh file's data path
    std::shared_ptr<const MeshFile> file;  // the loaded file, for a mesh file
    glm::mat4 model{1};
    DrawMaterial material;
    bool castShadows = true;
    const void* source = nullptr;  // the renderer it came from, for tests and debugging
};

// A polyline drawn as a camera-facing ribbon.
struct LineDraw {
    std::vector<glm::vec3> points;
    float width = 0.1f;
    glm::vec4 color{1};
};

// Camera-facing square billboards, as a ShapeSource hands them over.
using ParticleDraw = DrawnPoints;

struct ViewSetup {
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::vec3 eye{0};
    glm::vec3 forward{0, 0, 1};
    float near = 0.3f;
    float far = 1000;
    glm::vec4 clearColor{0.49f, 0.67f, 0.86f, 1};
    // Linear distance fog towards fogColor between fogStart and fogEnd (eye distance).
    bool fog = true;
    glm::vec4 fogColor{0.49f, 0.67f, 0.86f, 1};
    float fogStart = 60;
    float fogEnd = 400;
};

struct LightSetup {
    bool present = false;
    glm::vec3 direction{-0.3f, -1, 0.4f};  // towards which the light shines (normalised)
    glm::vec3 color{1};
    float intensity = 1;
    float ambient = 0.35f;
    bool shadows = true;
    int shadowQuality = 2;  // the player's setting: 0 off, 1 low, 2 high (render_settings.h)
};

// Sky colours as level data gives them (sRGB); the horizon colour is the view's fog colour.
struct SkySetup {
    glm::vec3 zenith{0.32f, 0.52f, 0.82f};
    glm::vec3 groundColor{0.42f, 0.38f, 0.30f};  // ambient light from below
};

struct UiVertex {
    glm::vec2 position{0};
    glm::vec2 uv{0};
    glm::vec4 color{1};
};

// One textured triangle list, or one block of text laid out by the backend in `rect`.
struct UiDraw {
    enum class Kind { Triangles, Text };
    Kind kind = Kind::Triangles;
    std::string texture;  // data path of a sprite or raw image; empty = plain colour
    std::shared_ptr<const ImageRgba> image;  // a downloaded picture, drawn in place of `texture`
    std::vector<UiVertex> vertices;  // three per triangle
    // Text.
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    glm::vec2 rectMin{0};
    glm::vec2 rectSize{0};
    glm::vec4 color{1};
};

struct RenderFrame {
    glm::ivec2 viewport{1280, 720};
    glm::vec2 uiSize{1280, 720};  // the UI's screen, stretched over the viewport
    float renderScale = 1;        // the 3D scene's share of the viewport's resolution (UI: always 1)
    bool hasCamera = false;  // without a camera only the clear colour and the UI are drawn
    ViewSetup view;
    LightSetup light;
    SkySetup sky;
    std::vector<MeshDraw> meshes;
    std::vector<LineDraw> lines;
    std::vector<ParticleDraw> particles;
    std::vector<UiDraw> ui;  // back to front

    void Clear() {
        hasCamera = false;
        view = {};
        light = {};
        sky = {};
        meshes.clear();
        lines.clear();
        particles.clear();
        ui.clear();
    }
};

}  // namespace gw
