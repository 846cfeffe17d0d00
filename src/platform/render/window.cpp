/*
 * Opens an SDL window with a current OpenGL context and converts between the units that SDL, the
 * renderer and the UI count in. Open does the work in a fixed order: subsystems, GL attributes,
 * window, context, function loading, vsync. The Window object exists from the second of these
 * steps on, so an early return with an error lets its destructor undo whatever has been done. The
 * GL queries and the swap interval act on the context that Open made current on the calling
 * thread.
 */
#include "platform/render/window.h"

#include <cstdlib>

#include "platform/render/internal/gl_api.h"
#include <SDL2/SDL.h>
#include <glm/glm.hpp>

namespace gw {

namespace {

// A variable that is set but empty counts as not set.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

Error SdlError(const std::string& what) { return Error{what + ": " + SDL_GetError()}; }

}  // namespace

bool Window::DisplayNamed() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#else
    return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("SDL_VIDEODRIVER");
#endif
}

// With samples at -1 it calls itself once for a probe window. The probe asks for 0 samples, so the
// call cannot repeat.
Result<std::unique_ptr<Window>> Window::Open(const WindowOptions& requested) {
    WindowOptions options = requested;
    if (options.samples < 0) {
        // A small hidden window finds out what draws, before the real one reserves its buffers.
        WindowOptions probe = options;
        probe.size = {64, 64};
        probe.hidden = true;
        probe.samples = 0;
        probe.vsync = false;
        auto window = Open(probe);
        // A failed probe also leads to 4 samples: the real window then meets the same trouble and
        // reports it. The probe is destroyed at the end of this block, before the real window is
        // created.
        options.samples = window.ok() && (*window)->softwareRasteriser() ? 0 : 4;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
        return SdlError("cannot start SDL video");
    // Created only once the subsystems have started, because the destructor quits them. SDL counts
    // the starts, so the probe's quit does not take them away from another window.
    std::unique_ptr<Window> w(new Window());
#ifdef __EMSCRIPTEN__
    // SDL reads the GL attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);  // WebGL 2
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // Multisampled edges where the display offers it; a plain window where it does not.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, options.samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, options.samples > 1 ? options.samples : 0);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.size.x, options.size.y, flags);
    // SDL may refuse the window itself when no multisampled format exists, so the second try asks
    // for none.
    if (!w->window_ && options.samples > 1) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.size.x, options.size.y, flags);
    }
    if (!w->window_) return SdlError("cannot open the window");
#ifndef __EMSCRIPTEN__
    // Below 4:3 the UI's anchors would crowd the controls together. (A phone's page is whatever
    // size its screen is.)
    SDL_SetWindowMinimumSize(w->window_, 640, 480);
#endif
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return SdlError("no OpenGL 3.3 core context");
    SDL_GL_MakeCurrent(w->window_, w->context_);
#ifndef __EMSCRIPTEN__
    // Makes GLEW load entry points by asking the driver for each one, which a core context needs.
    glewExperimental = GL_TRUE;
    // GLEW gives the GLX error where there is no X display, as on Wayland; the GL functions are
    // loaded by then, so it does not count as a failure.
    if (GLenum e = glewInit(); e != GLEW_OK && e != GLEW_ERROR_NO_GLX_DISPLAY)
        return Error{std::string("cannot load OpenGL functions: ") + reinterpret_cast<const char*>(glewGetErrorString(e))};
    while (glGetError() != GL_NO_ERROR) {
    }  // glewInit leaves a harmless error behind on core contexts
#endif
    if (options.vsync) w->SetVsync(true);
    return w;
}

Window::~Window() {
    // The context goes before its window, and both before the video subsystem. Either may be null
    // when Open stopped halfway.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

// Needs a current context. vsync_ becomes true only when vsync was asked for and one of the two
// modes was accepted.
bool Window::SetVsync(bool on) {
    // Adaptive vsync first; plain vsync where the driver has no adaptive mode.
    bool ok = on ? (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0) : SDL_GL_SetSwapInterval(0) == 0;
    vsync_ = on && ok;
    return ok;
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

// Scales by the ratio of drawable to window, then flips y. With a 1280x720 window and a 2560x1440
// drawable, (100, 50) becomes (200, 1340). The window size is held to at least 1, so a zero size
// cannot divide by zero.
glm::vec2 Window::ToScreen(glm::vec2 p) const {
    const glm::vec2 window = glm::max(glm::vec2(windowSize()), glm::vec2(1));
    const glm::vec2 drawable = glm::vec2(drawableSize());
    return {p.x * drawable.x / window.x, drawable.y - p.y * drawable.y / window.y};
}

// With a 2560x1440 drawable, (0.25, 0.1) becomes (640, 1296).
glm::vec2 Window::TouchToScreen(glm::vec2 n) const {
    const glm::vec2 drawable = glm::vec2(drawableSize());
    return {n.x * drawable.x, (1 - n.y) * drawable.y};
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

bool Window::softwareRasteriser() const {
    // glGetString returns null without a current context; the answer is then false.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
           name.find("swrast") != std::string::npos;
}

std::string Window::rendererName() const {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer ? renderer : "?") + ", OpenGL " + (version ? version : "?");
}

}  // namespace gw
