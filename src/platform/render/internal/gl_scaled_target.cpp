/*
 * Sends the 3D scene either straight to the window or into a smaller offscreen target that is
 * later stretched over it. Begin chooses the route for the frame and records it in scaled_ and
 * viewport_, which Rebind and Present then follow, so Begin must come first. The offscreen objects
 * live across frames and are rebuilt only when the wanted size changes.
 */
#include "platform/render/internal/gl_scaled_target.h"

#include <algorithm>
#include <cmath>

#include "platform/render/frame.h"
#include "platform/render/internal/gl_program.h"

namespace gw {

GlScaledTarget::~GlScaledTarget() { Release(); }

void GlScaledTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    size_ = glm::ivec2(0);
}

glm::ivec2 GlScaledTarget::Begin(glm::ivec2 viewport, float scale) {
    viewport_ = viewport;
    scale = std::clamp(scale, kMinimumScale, 1.0f);
    // Each side is rounded and kept at 1 or more, since a target cannot have an empty side:
    // 1280x720 at 0.75 gives 960x540.
    const glm::ivec2 size = glm::max(glm::ivec2(glm::round(glm::vec2(viewport) * scale)), glm::ivec2(1));
    // A tiny viewport can round back to its own size (1x1 at 0.5), and then the detour would gain
    // nothing.
    scaled_ = scale < 1 && size != viewport;
    if (!scaled_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, viewport.x, viewport.y);
        return viewport;
    }
    // Going back to full scale leaves the old target allocated, so returning to the same size
    // reuses it.
    if (size != size_) {
        Release();
        size_ = size;
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Drawn at full size instead: a driver without this target still shows the game.
            Release();
            // Release has set size_ to zero, so the next scaled Begin tries to build the target
            // again.
            scaled_ = false;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, viewport.x, viewport.y);
            return viewport;
        }
    }
    Rebind();
    return size_;
}

void GlScaledTarget::Rebind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, scaled_ ? fbo_ : 0);
    const glm::ivec2 size = scaled_ ? size_ : viewport_;
    glViewport(0, 0, size.x, size.y);
}

void GlScaledTarget::Present(GlProgram& program, GLuint vao, GLuint vbo, glm::vec2 uiSize) {
    if (!scaled_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, viewport_.x, viewport_.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Without this the alpha left in the scene's texture could mix it with the window's old
    // contents.
    glDisable(GL_BLEND);
    const glm::vec4 white(1);
    // The corners are in UI units and uScreen is the same uiSize, so they land on the window's
    // edges whatever the viewport measures.
    const UiVertex quad[] = {{{0, 0}, {0, 0}, white},           {{uiSize.x, 0}, {1, 0}, white},
                             {{uiSize.x, uiSize.y}, {1, 1}, white}, {{0, 0}, {0, 0}, white},
                             {{uiSize.x, uiSize.y}, {1, 1}, white}, {{0, uiSize.y}, {0, 1}, white}};
    program.Use();
    program.Set("uScreen", uiSize);
    program.Set("uTexture", 0);
    program.Set("uHasTexture", 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
}

}  // namespace gw
