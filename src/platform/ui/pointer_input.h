#pragma once
// Turns raw pointers (mouse buttons, fingers) into the UI's pointer events, one state per pointer
// so that several fingers work at once. Positions are screen pixels, origin at the bottom left,
// in the UI's screen (UiSystem::screenSize).
//
// Per pointer, as common UI event systems do:
// - Down: the element under the pointer (ui::HitTest) gets PointerDown; the object that handled it
//   is the pressed object.
// - Move: once the pointer has moved kDragThreshold pixels from where it went down, BeginDrag goes
//   to the element, then Drag on that move and every later one to the object that handled
//   BeginDrag. When that is not the pressed object, the pressed object gets PointerUp at once and
//   no click follows.
// - Up: PointerUp to the pressed object; PointerClick to the element when the pointer is released
//   over the pressed object or inside it; then, if dragging, Drop to the element under the pointer
//   and EndDrag to the dragged object.
// Overlays (drawn above every canvas, such as a full-screen ad) see each Down first, the one added
// last first; an overlay that takes the Down owns that pointer until its Up, and the UI sees none
// of it.
// A pointer that goes down on no UI element (or a look pointer: the right mouse button) is a look
// drag instead: its motion adds to lookDelta(), which orbit cameras read and which is cleared at
// the end of each frame. While exactly two look pointers are down (two fingers on the scene) their
// motion is a pinch instead: the change of the distance between them adds to pinchDelta() (pixels,
// positive when spreading). The mouse wheel adds to scrollDelta() (Scroll). Both are cleared with
// lookDelta.
#include <functional>
#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/engine_system.h"
#include "platform/core/ref.h"

namespace gw {

class Engine;

class PointerInput : public EngineSystem {
public:
    static constexpr float kDragThreshold = 5;
    static constexpr int kMouseLeft = -1;
    static constexpr int kMouseRight = -2;

    explicit PointerInput(Engine& engine) : engine_(engine) {}

    // `lookOnly` pointers never touch the UI. A Down for a pointer that is already down releases
    // it first.
    void Down(int pointerId, glm::vec2 position, bool lookOnly = false);
    void Move(int pointerId, glm::vec2 position);
    void Up(int pointerId, glm::vec2 position);
    // Releases every pointer where it is (the window lost focus).
    void ReleaseAll();

    // `down` answers whether the overlay takes a pointer going down at that point; `up` gets the
    // release of a pointer it took. Returns an id for RemoveOverlay.
    int AddOverlay(std::function<bool(glm::vec2)> down, std::function<void(glm::vec2)> up);
    void RemoveOverlay(int id);

    bool IsDown(int pointerId) const { return pointers_.count(pointerId) > 0; }
    // True while an overlay owns the pointer (it took its Down).
    bool HeldByOverlay(int pointerId) const {
        auto it = pointers_.find(pointerId);
        return it != pointers_.end() && it->second.overlay != 0;
    }
    int downCount() const { return static_cast<int>(pointers_.size()); }
    // True while some pointer holds `object` pressed (a button's pressed look).
    bool IsPressed(const SceneObject& object) const;
    glm::vec2 lookDelta() const { return lookDelta_; }
    float pinchDelta() const { return pinchDelta_; }
    // Wheel steps, positive away from the player.
    void Scroll(float steps) { scrollDelta_ += steps; }
    float scrollDelta() const { return scrollDelta_; }

    void FrameEnd() override {
        lookDelta_ = glm::vec2(0);
        pinchDelta_ = 0;
        scrollDelta_ = 0;
    }

private:
    struct Pointer {
        Ref<SceneObject> element;  // what the ray hit on Down
        Ref<SceneObject> pressed;  // what handled PointerDown
        Ref<SceneObject> dragged;  // what handled BeginDrag
        glm::vec2 downAt{0};
        glm::vec2 last{0};
        bool look = false;
        bool dragStarted = false;
        bool clickable = true;
        int overlay = 0;  // the overlay that took the pointer, 0 for none
    };
    struct Overlay {
        int id;
        std::function<bool(glm::vec2)> down;
        std::function<void(glm::vec2)> up;
    };

    Engine& engine_;
    std::map<int, Pointer> pointers_;
    std::vector<Overlay> overlays_;
    int nextOverlay_ = 1;
    // The two look pointers of a pinch, or nullptr.
    std::pair<Pointer*, Pointer*> PinchPair();

    glm::vec2 lookDelta_{0};
    float pinchDelta_ = 0;
    float scrollDelta_ = 0;
};

}  // namespace gw
