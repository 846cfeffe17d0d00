#pragma once
// Draws frames with OpenGL 3.3 core: a shadow pass for the directional light, lit opaque meshes,
// lines and particles, transparent meshes back to front with blending, then the UI on top.
// Shadows are cast by the faces turned away from the light, so closed shapes cast them and a
// one-sided plane does not (a ground plane costs the shadow pass nothing). Needs
// the window's context to be current for its whole life (create it after the window, destroy it
// before).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <GL/glew.h>

#include "platform/render/backend.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_scaled_target.h"
#include "platform/render/gl_textures.h"
#include "platform/render/primitives.h"

namespace gw {

class Log;

class GlBackend : public RenderBackend {
public:
    static constexpr int kShadowMapSize = 2048;
    static constexpr float kShadowDistance = 80;

    // Compiles the shaders and makes the primitive meshes in the current context.
    static Result<std::unique_ptr<GlBackend>> Create(Log& log);
    ~GlBackend() override;

    const char* name() const override { return "opengl"; }
    void Draw(const RenderFrame& frame, const std::string& dataRoot) override;
    Result<ImageRgba> ReadPixels() override;

    // The TrueType file texts are drawn with.
    std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
    };
    struct Stream {
        GLuint vao = 0, vbo = 0, ebo = 0;
    };

    explicit GlBackend(Log& log);
    Status Init();
    GpuMesh Upload(const MeshData& mesh) const;
    const GpuMesh* MeshFor(const std::string& name) const;

    glm::mat4 LightViewProjection(const RenderFrame& frame) const;
    void ShadowPass(const RenderFrame& frame, const glm::mat4& lightViewProjection);
    void ScenePass(const RenderFrame& frame, const glm::mat4& lightViewProjection, const std::string& dataRoot);
    // Surface program variants, by these bits.
    static constexpr int kLit = 1, kShadows = 2, kTexture = 4, kVariants = 8;
    // Makes the variant current, building it on first use and giving it the frame's uniforms on
    // its first use in a frame. Null when it cannot be built (logged once).
    GlProgram* UseSurface(int variant, const RenderFrame& frame, const glm::mat4& lightViewProjection);
    void DrawMeshes(const RenderFrame& frame, const std::vector<const MeshDraw*>& draws,
                    const glm::mat4& lightViewProjection, const std::string& dataRoot);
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
    GlProgram ui_;
    std::map<std::string, GpuMesh> meshes_;
    Stream worldStream_;
    Stream uiStream_;
    GLuint white_ = 0;
    GLuint shadowFbo_ = 0;
    GLuint shadowMap_ = 0;
    GlScaledTarget sceneTarget_;
    GlTextureCache textures_;
    GlTextCache texts_;
    glm::ivec2 lastViewport_{0};
};

}  // namespace gw
