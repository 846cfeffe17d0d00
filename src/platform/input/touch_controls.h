#pragma once
// The on-screen controls of the touch rig. Both sit on a UI element that the pointer can hit (an
// Image with raycastTarget) and feed a named axis of engine.System<Input>() as a source of their own, so a
// key, a stick and several buttons on one axis add up (Input::SetAxisSource).
//
// TouchButton: while at least one pointer that went down on it has not come up, its axis holds
// `value` (+1 or -1 in level data). Two fingers on two buttons hold both; a second finger on the
// same button keeps it held until both are up. Disabling the button or deactivating its object
// releases it.
//
// TouchStick: the pointer that goes down on it (one at a time) steers it until it comes up. Its
// offset from the centre of the stick's rectangle, divided by half the rectangle's size and
// limited to the unit circle, gives axisX and axisY in [-1, 1]; both read 0 once released. In the
// outer ring (radius 0.95 and beyond) the stick is at its stop: the offset is taken at the rim, and
// a component within about 12 degrees of its axis reads exactly -1 or +1. An optional `knob`
// element is moved to show the offset. Under the SAE lever pattern a stick drives the exchanged
// axis of ControlBindings::LeverAxis (the boom instead of the arm and back).
#include <algorithm>
#include <set>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/ui/events.h"
#include "platform/ui/held_control.h"
#include "platform/input/input.h"

namespace gw {

template <class T>
class TypeBuilder;

class TouchButton : public Component,
                    public ui::HeldControl,
                    public ui::PointerDownHandler,
                    public ui::PointerUpHandler {
public:
    std::string axis;
    float value = 1;

    static void Register(TypeBuilder<TouchButton>& t);

    // Drawn pressed while a finger or a bound key holds it (OnScreenTwins), so a player sees which
    // button a key stands for.
    bool held() const override { return !pointers_.empty() || keyHolds_ > 0; }
    void HoldByKey(bool down) { keyHolds_ = down ? keyHolds_ + 1 : std::max(keyHolds_ - 1, 0); }

    void OnPointerDown(ui::PointerEvent& e) override;
    void OnPointerUp(ui::PointerEvent& e) override;
    void OnDisable() override;

private:
    std::string SourceId() const;
    void Release();

    std::set<int> pointers_;
    int keyHolds_ = 0;
    std::string heldAxis_;  // the axis written while held, even if `axis` changes meanwhile
};

class TouchStick : public Component,
                   public ui::HeldControl,
                   public ui::PointerDownHandler,
                   public ui::BeginDragHandler,
                   public ui::DragHandler,
                   public ui::EndDragHandler,
                   public ui::PointerUpHandler {
public:
    std::string axisX;
    std::string axisY;
    Ref<SceneObject> knob;

    static void Register(TypeBuilder<TouchStick>& t);

    glm::vec2 value() const { return value_; }
    bool held() const override { return active_; }
    // The stick's value for a screen point: the rule above, without touching any axis.
    glm::vec2 ValueAt(glm::vec2 screenPoint);

    void OnPointerDown(ui::PointerEvent& e) override;
    void OnBeginDrag(ui::PointerEvent& e) override;
    void OnDrag(ui::PointerEvent& e) override;
    void OnEndDrag(ui::PointerEvent& e) override;
    void OnPointerUp(ui::PointerEvent& e) override;
    void OnDisable() override;

private:
    std::string SourceId() const;
    void Steer(glm::vec2 screenPoint);
    void Release();

    bool active_ = false;
    int pointer_ = 0;
    glm::vec2 value_{0};
    std::string heldX_, heldY_;
};

}  // namespace gw
