#pragma once
// The player's resolution scale: the 3D scene drawn into an offscreen colour and depth target of
// scale × the viewport, then stretched over the window (linear filtering) before the UI, which
// stays sharp at full resolution. At scale 1 the scene goes straight to the window. Needs the GL
// context current for its whole life.
#include "platform/render/internal/gl_api.h"
#include <glm/vec2.hpp>

namespace gw {

class GlProgram;

class GlScaledTarget {
public:
    static constexpr float kMinimumScale = 0.5f;

    ~GlScaledTarget();

    // Binds where the scene goes this frame and sets the viewport to it; returns its size.
    glm::ivec2 Begin(glm::ivec2 viewport, float scale);
    // Binds the scene target again (after a pass drew elsewhere, like the shadow map).
    void Rebind() const;
    // Draws the scaled scene over the whole window with `program` (the UI program: screen
    // pixels, a texture) and leaves the window bound. Does nothing at scale 1.
    void Present(GlProgram& program, GLuint vao, GLuint vbo, glm::vec2 uiSize);

    bool scaled() const { return scaled_; }

private:
    void Release();

    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    glm::ivec2 size_{0};
    glm::ivec2 viewport_{0};
    bool scaled_ = false;
};

}  // namespace gw
