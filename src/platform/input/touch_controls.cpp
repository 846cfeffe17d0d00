#include "platform/input/touch_controls.h"

#include <cmath>
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/input/control_bindings.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/input/input.h"

namespace gw {

namespace {

// A finger in the outer ring of a stick holds it at its stop. There a component within about 12
// degrees of its axis reads exactly +-1: machines that read an axis digitally only move at a full
// push, and a thumb is never exactly on the axis.
constexpr float kStopRadius = 0.95f;
constexpr float kStopSnap = 0.978f;  // cos 12 degrees

// Unique among live controls: each control is one source of the axes it feeds.
std::string ControlSource(const char* kind, const void* control) {
    return std::string(kind) + "@" + std::to_string(reinterpret_cast<uintptr_t>(control));
}

}  // namespace

void TouchButton::Register(TypeBuilder<TouchButton>& t) {
    t.Field("axis", &TouchButton::axis);
    t.Field("value", &TouchButton::value);
}
GW_REGISTER_COMPONENT(TouchButton)

std::string TouchButton::SourceId() const { return ControlSource("TouchButton", this); }

void TouchButton::OnPointerDown(ui::PointerEvent& e) {
    engine().System<ControlBindings>().NoteDevice(InputDevice::Touch);
    if (pointers_.empty()) {
        heldAxis_ = axis;
        if (!heldAxis_.empty()) engine().System<Input>().SetAxisSource(heldAxis_, SourceId(), value);
    }
    pointers_.insert(e.pointerId);
}

void TouchButton::OnPointerUp(ui::PointerEvent& e) {
    if (pointers_.erase(e.pointerId) && pointers_.empty()) Release();
}

void TouchButton::OnDisable() {
    if (!pointers_.empty()) Release();
    pointers_.clear();
}

void TouchButton::Release() {
    if (!heldAxis_.empty()) engine().System<Input>().SetAxisSource(heldAxis_, SourceId(), 0);
    heldAxis_.clear();
}

void TouchStick::Register(TypeBuilder<TouchStick>& t) {
    t.Field("axisX", &TouchStick::axisX);
    t.Field("axisY", &TouchStick::axisY);
    t.Field("knob", &TouchStick::knob);
}
GW_REGISTER_COMPONENT(TouchStick)

std::string TouchStick::SourceId() const { return ControlSource("TouchStick", this); }

glm::vec2 TouchStick::ValueAt(glm::vec2 screenPoint) {
    const UiRect rect = ScreenRectOf(object());
    const glm::vec2 half = rect.size * 0.5f;
    if (half.x <= 0 || half.y <= 0) return glm::vec2(0);
    glm::vec2 v = (screenPoint - rect.center()) / half;
    const float length = glm::length(v);
    if (length < kStopRadius) return v;
    v /= length;
    for (int i = 0; i < 2; ++i)
        if (std::abs(v[i]) >= kStopSnap) v[i] = v[i] > 0 ? 1.0f : -1.0f;
    return v;
}

void TouchStick::Steer(glm::vec2 screenPoint) {
    value_ = ValueAt(screenPoint);
    Input& input = engine().System<Input>();
    if (!heldX_.empty()) input.SetAxisSource(heldX_, SourceId(), value_.x);
    if (!heldY_.empty()) input.SetAxisSource(heldY_, SourceId(), value_.y);
    if (SceneObject* k = knob.get())
        if (auto* rt = k->GetComponent<RectTransform>())
            rt->anchoredPosition = value_ * (ScreenRectOf(object()).size * 0.5f) / UiScaleOf(*k);
}

void TouchStick::OnPointerDown(ui::PointerEvent& e) {
    if (active_) return;  // another finger already steers it
    active_ = true;
    pointer_ = e.pointerId;
    ControlBindings& bindings = engine().System<ControlBindings>();
    bindings.NoteDevice(InputDevice::Touch);
    heldX_ = bindings.LeverAxis(axisX);
    heldY_ = bindings.LeverAxis(axisY);
    Steer(e.position);
}

void TouchStick::OnBeginDrag(ui::PointerEvent& e) {
    if (active_ && e.pointerId == pointer_) Steer(e.position);
}

void TouchStick::OnDrag(ui::PointerEvent& e) {
    if (active_ && e.pointerId == pointer_) Steer(e.position);
}

// Handled, so that the end of the stick's drag does not bubble to an element around it; the
// release comes with PointerUp.
void TouchStick::OnEndDrag(ui::PointerEvent&) {}

void TouchStick::OnPointerUp(ui::PointerEvent& e) {
    if (active_ && e.pointerId == pointer_) Release();
}

void TouchStick::OnDisable() {
    if (active_) Release();
}

void TouchStick::Release() {
    active_ = false;
    value_ = glm::vec2(0);
    Input& input = engine().System<Input>();
    if (!heldX_.empty()) input.SetAxisSource(heldX_, SourceId(), 0);
    if (!heldY_.empty()) input.SetAxisSource(heldY_, SourceId(), 0);
    heldX_.clear();
    heldY_.clear();
    if (SceneObject* k = knob.get())
        if (auto* rt = k->GetComponent<RectTransform>()) rt->anchoredPosition = glm::vec2(0);
}

}  // namespace gw
