#pragma once
// Hands the window's SDL events to the platform: the mouse and fingers to PointerInput (the left
// button and each finger are UI pointers, the right button a look drag; mouse events that SDL
// makes up from touches are dropped, the fingers already count), keys and game controllers to
// ControlBindings, size changes to the renderer, focus loss releases everything held.
#include <functional>
#include <map>

#include <SDL2/SDL.h>

namespace gw {

class Window;
class PointerInput;
class ControlBindings;
class RenderSystem;

class WindowEvents {
public:
    WindowEvents(Window& window, PointerInput& pointers, ControlBindings& bindings, RenderSystem& render)
        : window_(window), pointers_(pointers), bindings_(bindings), render_(render) {}
    ~WindowEvents();

    // Handles every pending event; false once the window was asked to close.
    bool Pump();
    // Called when the app goes to the background: a mobile system may end it there without
    // another word. Run from Pump, on the thread that owns the settings store.
    std::function<void()> onBackground;

private:
    void Handle(const SDL_Event& e);
    int FingerPointer(SDL_FingerID finger, bool create);

    Window& window_;
    PointerInput& pointers_;
    ControlBindings& bindings_;
    RenderSystem& render_;
    std::map<SDL_FingerID, int> fingers_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    bool quit_ = false;
};

}  // namespace gw
