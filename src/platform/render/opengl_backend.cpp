/*
 * Creates the OpenGL backend as a RenderBackend, passing on a creation error; an empty `fontFile`
 * leaves its font setting alone.
 */
#include "platform/render/opengl_backend.h"

#include "platform/render/internal/gl_backend.h"

namespace gw {

Result<std::unique_ptr<RenderBackend>> CreateOpenGlBackend(Log& log, const std::string& fontFile) {
    auto gl = GlBackend::Create(log);
    if (!gl.ok()) return Error{gl.error()};
    if (!fontFile.empty()) (*gl)->fontFile = fontFile;
    return std::unique_ptr<RenderBackend>(std::move(*gl));
}

}  // namespace gw
