#pragma once
// The OpenGL 3.3 backend (drawing described in internal/gl_backend.h), for a window whose context
// is current now and for the backend's whole life. A non-empty `fontFile` is the TrueType file
// texts are drawn with instead of the system's DejaVu Sans.
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/core/result.h"
#include "platform/render/backend.h"

namespace gw {

Result<std::unique_ptr<RenderBackend>> CreateOpenGlBackend(Log& log, const std::string& fontFile = "");

}  // namespace gw
