/*
 * Pump drains SDL's queue through Handle, which turns each event into calls on the pointers,
 * bindings and renderer. Between events it remembers which pointer number each finger holds, which
 * game controllers are open and whether a quit was seen. The quit flag is never cleared, so once
 * Pump has returned false it keeps doing so. Positions are converted by the window to screen
 * points before they reach the pointers.
 */
#include "app/window_events.h"

#include <algorithm>

#include "platform/input/control_bindings.h"
#include "platform/ui/pointer_input.h"
#include "platform/render/system.h"
#include "platform/render/window.h"

namespace gw {

WindowEvents::~WindowEvents() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

bool WindowEvents::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    return !quit_;
}

int WindowEvents::FingerPointer(SDL_FingerID finger, bool create) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    // The negative number tells the motion and release cases that this finger has no pointer, so
    // they skip it.
    if (!create) return -1000;
    // With fingers on 0 and 2, the next touch gets 1; a number is free again once its finger
    // lifts.
    int id = 0;  // the lowest free pointer number, as touch systems count fingers
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
    fingers_[finger] = id;
    return id;
}

void WindowEvents::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        // One trip to the background can raise both events, so onBackground may run twice and has
        // to tolerate that.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            if (onBackground) onBackground();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) render_.SetViewport(window_.drawableSize());
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                bindings_.ReleaseAll();
                pointers_.ReleaseAll();
                // A finger still on the glass after this has no entry, so its later motion and
                // release are ignored until it touches down again.
                fingers_.clear();
            }
            break;
        case SDL_KEYDOWN: bindings_.KeyDown(e.key.keysym.sym, e.key.repeat != 0); break;
        case SDL_KEYUP: bindings_.KeyUp(e.key.keysym.sym); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const glm::vec2 at = window_.ToScreen({e.button.x, e.button.y});
            const bool right = e.button.button == SDL_BUTTON_RIGHT;
            if (e.button.button != SDL_BUTTON_LEFT && !right) break;
            const int id = right ? PointerInput::kMouseRight : PointerInput::kMouseLeft;
            if (e.type == SDL_MOUSEBUTTONDOWN) pointers_.Down(id, at, right);
            else pointers_.Up(id, at);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const glm::vec2 at = window_.ToScreen({e.motion.x, e.motion.y});
            // Motion counts only while a button is held, and with both held one event moves both
            // pointers.
            if (e.motion.state & SDL_BUTTON_LMASK) pointers_.Move(PointerInput::kMouseLeft, at);
            if (e.motion.state & SDL_BUTTON_RMASK) pointers_.Move(PointerInput::kMouseRight, at);
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            pointers_.Scroll(e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f));
            break;
        case SDL_FINGERDOWN:
            pointers_.Down(FingerPointer(e.tfinger.fingerId, true), window_.TouchToScreen({e.tfinger.x, e.tfinger.y}));
            break;
        case SDL_FINGERMOTION:
            if (int id = FingerPointer(e.tfinger.fingerId, false); id >= 0)
                pointers_.Move(id, window_.TouchToScreen({e.tfinger.x, e.tfinger.y}));
            break;
        case SDL_FINGERUP:
            if (int id = FingerPointer(e.tfinger.fingerId, false); id >= 0) {
                pointers_.Up(id, window_.TouchToScreen({e.tfinger.x, e.tfinger.y}));
                // Erased only after Up, which still needs the finger's number.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            // Outside the lookup, so the bindings hear of the removal even when the pad was never
            // opened here.
            bindings_.PadRemoved(e.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // SDL's axis runs from -32768 to 32767, so the lowest value divides to about -1.00003
            // and is clamped to -1.
            bindings_.PadAxis(e.caxis.which, e.caxis.axis, std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f));
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            bindings_.PadButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default: break;
    }
}

}  // namespace gw
