/*
 * Keeps the last frame and a frame count; reading pixels returns an error.
 */
#include "platform/render/backend.h"

namespace gw {

void NullBackend::Draw(const RenderFrame& frame, const std::string&) {
    last_ = frame;
    ++frames_;
}

Result<ImageRgba> NullBackend::ReadPixels() { return Error{"the null renderer draws no pixels"}; }

}  // namespace gw
