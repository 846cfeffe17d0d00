/*
 * Turns pointer events and direct calls to Press into the button's own events, testing
 * IsInteractable afresh each time. A button disabled between press and release therefore raises
 * onPointerDown without onPointerUp.
 */
#include "platform/ui/button.h"

#include "platform/core/type_builder.h"
#include "platform/ui/canvas.h"

namespace gw {

void Button::Register(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable);
    t.Field("onClick", &Button::onClick);
    t.Field("onPointerDown", &Button::onPointerDown);
    t.Field("onPointerUp", &Button::onPointerUp);
    t.Op("Press", &Button::Press);
}
GW_REGISTER_COMPONENT(Button)

bool Button::IsInteractable() const { return interactable && isActiveAndEnabled() && GroupsAllowInteraction(object()); }

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(ui::PointerEvent&) {
    if (IsInteractable()) onPointerDown.Invoke();
}

void Button::OnPointerUp(ui::PointerEvent&) {
    if (IsInteractable()) onPointerUp.Invoke();
}

// Shares Press, so pointer clicks and clicks from code cannot diverge.
void Button::OnPointerClick(ui::PointerEvent&) { Press(); }

}  // namespace gw
