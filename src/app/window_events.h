#pragma once
// Hands the window's SDL events to the platform through DeviceInput: the mouse and fingers as
// pointers (the left button and each finger are UI pointers, the right button a look drag; mouse
// events that SDL makes up from touches are dropped, the fingers already count), keys and game
// controllers for the bindings; size changes to the renderer; focus loss releases everything held.
#include <functional>
#include <map>

#include <SDL2/SDL.h>

namespace gw {

class Window;
class DeviceInput;
class RenderSystem;

class WindowEvents {
public:
    WindowEvents(Window& window, DeviceInput& device, RenderSystem& render)
        : window_(window), device_(device), render_(render) {}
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
    DeviceInput& device_;
    RenderSystem& render_;
    std::map<SDL_FingerID, int> fingers_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    bool quit_ = false;
};

}  // namespace gw
