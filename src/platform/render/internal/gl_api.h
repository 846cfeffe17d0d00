#pragma once
// The OpenGL functions the renderer calls. The desktop loads OpenGL 3.3 core through GLEW; the
// browser build draws on WebGL 2 (OpenGL ES 3.0), whose functions the runtime provides directly.
// The few desktop-only names the renderer needs are mapped to their closest ES equivalents here.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/glew.h>
#endif

namespace gw {

// Shaders are written once, for GLSL 3.30 core; this is what they are compiled with here.
// SCREEN_LINEAR marks a varying interpolated linearly on the screen. ES has no such qualifier, but the
// only one (the sky's, on a triangle whose vertices all have w = 1) interpolates the same either way.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kGlslHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
    "#define SCREEN_LINEAR\n";
#else
inline constexpr const char* kGlslHeader = "#version 330 core\n#define SCREEN_LINEAR noperspective\n";
#endif

// ES has no border colour: a shadow map samples its edge outside itself instead.
#ifdef __EMSCRIPTEN__
inline constexpr GLint kShadowMapWrap = GL_CLAMP_TO_EDGE;
#else
inline constexpr GLint kShadowMapWrap = GL_CLAMP_TO_BORDER;
#endif

// A frame buffer that writes no colour (ES names its buffers as a list).
inline void DrawNoColour() {
#ifdef __EMSCRIPTEN__
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
#else
    glDrawBuffer(GL_NONE);
#endif
}

}  // namespace gw
