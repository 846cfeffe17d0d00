#pragma once
// Where the render system sends each frame. The OpenGL backend draws it into the window's
// context; the null backend keeps it for headless runs and tests.
#include <memory>
#include <string>

#include "platform/services/image_codec.h"
#include "platform/render/frame.h"
#include "platform/core/result.h"

namespace gw {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    // Draws a whole frame into the current target. `dataRoot` locates textures named by the frame.
    virtual void Draw(const RenderFrame& frame, const std::string& dataRoot) = 0;
    // The pixels of the frame drawn last, top row first (screenshots). Backends that draw nothing
    // return an error.
    virtual Result<ImageRgba> ReadPixels() = 0;
};

// Draws nothing; keeps the last frame and counts frames.
class NullBackend : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    void Draw(const RenderFrame& frame, const std::string& dataRoot) override;
    Result<ImageRgba> ReadPixels() override;

    const RenderFrame& lastFrame() const { return last_; }
    int framesDrawn() const { return frames_; }

private:
    RenderFrame last_;
    int frames_ = 0;
};

}  // namespace gw
