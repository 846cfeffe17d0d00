#pragma once
// The programs the OpenGL backend draws with, and the colour space they work in.
#include <glm/glm.hpp>

namespace gw {

// Level data gives colours as they look on screen; light is added up in linear space. The shaders
// take the screen's gamma as 2 (see kSurfaceFragment), and so does this.
inline glm::vec3 LinearFromSrgb(glm::vec3 c) { return c * c; }

}  // namespace gw

namespace gw::shaders {

// Without the #version line: the backend prepends it with the variant's LIT, SHADOWS (0 off, 1 one
// filtered lookup, 2 four) and TEXTURE defines.
extern const char* kSurfaceVertex;
extern const char* kSurfaceFragment;
extern const char* kDepthVertex;
extern const char* kDepthFragment;
extern const char* kSkyVertex;
extern const char* kSkyFragment;
extern const char* kUiVertex;
extern const char* kUiFragment;

}  // namespace gw::shaders
