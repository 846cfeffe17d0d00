#pragma once
// Draws frames with OpenGL 3.3 core: a shadow pass for the directional light, lit opaque meshes
// (the ground and other very large ones last, or first: see below), the sky behind them, lines
// and particles, transparent meshes back to front with blending, then the UI on top.
//
// A software rasteriser transforms and bins triangles on the calling thread and shades them on
// its own threads only once it is handed them (a flush, a change of target, the swap). Both 3D
// passes hand them over every few thousand triangles, so the shading threads work while the rest
// is still being transformed. In a scene of many triangles the large meshes go first: their many
// pixels are shaded in the time the machines take to transform, instead of after it. In a small
// one, where shading is most of the frame, they go last, so that what stands on them hides
// their pixels there before they are shaded.
//
// Meshes that share a surface, a texture and a facing are drawn as one instanced call (a scene of
// many copies of a machine costs a few calls per part, not one per copy). Lighting is done in
// linear space: colours and texels are decoded from the screen's gamma and the result is encoded
// again for it (gl_shaders.cpp).
//
// Shadows: the light's depth map is drawn from the faces turned towards the light, with a
// slope-scaled depth offset, and looked up a little way out along each surface's normal, so
// lit surfaces do not shadow themselves at any angle; the lookup is filtered (percentage-closer).
// Needs the window's context to be current for its whole life (create it after the window,
// destroy it before).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/internal/gl_api.h"

#include "platform/render/backend.h"
#include "platform/render/internal/gl_program.h"
#include "platform/render/internal/gl_scaled_target.h"
#include "platform/render/internal/gl_textures.h"
#include "platform/render/mesh_detail.h"
#include "platform/render/primitives.h"

namespace gw {

// The first of the per-instance vertex attributes (gl_shaders.cpp).
inline constexpr GLuint kInstanceAttribute = 3;

class Log;
struct MeshFile;

class GlBackend : public RenderBackend {
public:
    static constexpr float kShadowDistance = 80;
    // Opaque meshes whose bounds are larger than this (metres round their centre) are drawn apart
    // from the others: after them, or before them in a scene of many triangles.
    static constexpr float kBackdropRadius = 20;
    // Triangles the 3D passes give the driver between flushes, and the triangles of the scene's
    // other opaque meshes from which the large ones go first (two flushes' worth to hide their
    // shading behind; a level has 1000-8000, the 64-machine scene 45000).
    static constexpr size_t kTrianglesPerFlush = 6000;
    static constexpr size_t kTrianglesToHideBackdrop = 2 * kTrianglesPerFlush;

    // Compiles the shaders and makes the primitive meshes in the current context.
    static Result<std::unique_ptr<GlBackend>> Create(Log& log);
    ~GlBackend() override;

    const char* name() const override { return "opengl"; }
    void Draw(const RenderFrame& frame, const std::string& dataRoot) override;
    Result<ImageRgba> ReadPixels() override;

    // The TrueType file texts are drawn with.
    std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Draw calls of the last frame's 3D passes (shadow and scene), for benchmarks.
    int lastDrawCalls() const { return drawCalls_; }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
    };
    // One material's triangles of a model.
    struct GpuSurface {
        GpuMesh mesh;
        glm::vec4 color{1};
        std::string texture;
        bool tint = true;
    };
    struct GpuModel {
        std::vector<GpuSurface> surfaces;
    };
    struct Stream {
        GLuint vao = 0, vbo = 0, ebo = 0;
    };
    // Per-instance attributes, as the surface and depth programs read them.
    struct Instance {
        glm::mat4 model;
        glm::vec4 normal[3];  // columns of the normal matrix (w unused)
        glm::vec4 color;      // linear
        glm::vec4 uv;         // offset xy, scale zw
    };
    // A run of instances drawn with one call.
    struct Batch {
        const GpuSurface* surface = nullptr;
        GLuint texture = 0;
        bool mirrored = false;
        size_t first = 0;
        size_t count = 0;
    };
    struct ShadowSetup {
        int quality = 0;  // 0 off, 1 low, 2 high
        int mapSize = 0;
        glm::mat4 viewProjection{1};
        float normalOffset = 0;
    };

    explicit GlBackend(Log& log);
    Status Init();
    GpuMesh Upload(const MeshData& mesh) const;
    // The draw's surfaces on the GPU at that detail; null when a mesh file's proxy is unknown.
    const GpuModel* ModelFor(const MeshDraw& draw, MeshDetail detail);

    ShadowSetup PlanShadows(const RenderFrame& frame);
    void EnsureShadowMap(int size);
    void ShadowPass(const RenderFrame& frame, const ShadowSetup& shadows, const std::string& dataRoot);
    void ScenePass(const RenderFrame& frame, const ShadowSetup& shadows, const std::string& dataRoot);
    void SkyPass(const RenderFrame& frame);
    // Surface program variants, by these bits (two for the shadow quality).
    static constexpr int kLit = 1, kShadowLow = 2, kShadowHigh = 4, kTexture = 8, kVariants = 16;
    // Makes the variant current, building it on first use and giving it the frame's uniforms on
    // its first use in a frame. Null when it cannot be built (logged once).
    GlProgram* UseSurface(int variant, const RenderFrame& frame, const ShadowSetup& shadows);

    // Groups the surfaces of the draws that `viewProjection` can see, each at the detail `rule`
    // chooses, into batches (instances in `instances_`), in a stable order; `sorted` keeps the
    // draws' order, one batch each.
    void BuildBatches(const std::vector<const MeshDraw*>& draws, const glm::mat4& viewProjection,
                      const std::string& dataRoot, bool sorted, const DetailRule& rule, std::vector<Batch>& batches);
    void UploadInstances();
    static size_t Triangles(const Batch& batch);
    static size_t Triangles(const std::vector<Batch>& batches);
    void DrawBatch(const Batch& batch);
    void DrawMeshes(const RenderFrame& frame, const ShadowSetup& shadows, const std::vector<Batch>& batches);
    void DrawStreamed(const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices);
    void DrawLines(const RenderFrame& frame, GlProgram& program);
    void DrawParticles(const RenderFrame& frame, GlProgram& program);
    void UiPass(const RenderFrame& frame, const std::string& dataRoot);
    void BindTexture(GLuint texture);

    Log& log_;
    GlProgram surfaces_[kVariants];
    uint64_t surfaceFrame_[kVariants] = {};
    bool surfaceFailed_[kVariants] = {};
    uint64_t frameNumber_ = 0;
    GlProgram depth_;
    GlProgram sky_;
    GlProgram ui_;
    std::map<std::string, GpuModel> models_;
    Stream worldStream_;
    Stream uiStream_;
    GLuint instanceBuffer_ = 0;
    GLuint emptyVao_ = 0;
    std::vector<Instance> instances_;
    GLuint white_ = 0;
    GLuint shadowFbo_ = 0;
    GLuint shadowMap_ = 0;
    int shadowMapSize_ = 0;
    GlScaledTarget sceneTarget_;
    GlTextureCache textures_;
    GlTextCache texts_;
    glm::ivec2 lastViewport_{0};
    int drawCalls_ = 0;
    // Triangles drawn since the driver was last told to start on them.
    size_t trianglesUnflushed_ = 0;
};

}  // namespace gw
