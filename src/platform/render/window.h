#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context, resizable, with vsync when
// the driver offers it. SDL's video and game-controller subsystems live as long as the window.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/result.h"

struct SDL_Window;

namespace gw {

struct WindowOptions {
    std::string title = "Groundworks";
    glm::ivec2 size{1280, 720};
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;
    // Multisampling, samples per pixel (0 or 1: none). -1: four, except on a software rasteriser,
    // where it would double the cost of every frame.
    int samples = -1;
};

class Window {
public:
    // False when no display server is named in the environment (DISPLAY, WAYLAND_DISPLAY) and no
    // SDL video driver is chosen explicitly (SDL_VIDEODRIVER).
    static bool DisplayNamed();
    // Fails with SDL's reason when there is no display or no OpenGL 3.3 core context.
    static Result<std::unique_ptr<Window>> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    // Pixels that GL draws into (larger than the window size on high-density screens).
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    bool vsync() const { return vsync_; }
    // Turns vsync on or off; returns whether the driver accepted.
    bool SetVsync(bool on);
    // A point in window coordinates (origin at the top left) in drawable pixels with the origin
    // at the bottom left, as the UI counts.
    glm::vec2 ToScreen(glm::vec2 windowPoint) const;
    // A touch position in [0, 1] of the window, origin at the top left, in the same pixels.
    glm::vec2 TouchToScreen(glm::vec2 normalized) const;
    void Swap();
    // Mesa's llvmpipe, softpipe or swrast: every pixel is shaded on the CPU.
    bool softwareRasteriser() const;
    std::string rendererName() const;

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace gw
