/*
 * Turns pointer input and calls from code into the button's events, and tints its Image while it
 * is held. Pointer clicks go through Press, so both kinds of click share one check.
 */
#include "platform/ui/button.h"

#include "platform/core/type_builder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace gw {

void Button::Register(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable);
    t.Field("onClick", &Button::onClick);
    t.Field("onPointerDown", &Button::onPointerDown);
    t.Field("onPointerUp", &Button::onPointerUp);
    t.Field("pressedTint", &Button::pressedTint);
    t.Op("Press", &Button::Press);
}
GW_REGISTER_COMPONENT(Button)

bool Button::IsInteractable() const { return interactable && isActiveAndEnabled() && GroupsAllowInteraction(object()); }

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(ui::PointerEvent&) {
    if (!IsInteractable()) return;
    ShowPressed();
    onPointerDown.Invoke();
}

void Button::OnPointerUp(ui::PointerEvent&) {
    // Comes before the check, so a button that stops being interactable while held still loses its
    // tint.
    ShowReleased();
    if (IsInteractable()) onPointerUp.Invoke();
}

// A press that opens another panel hides this one before the release arrives.
void Button::OnDisable() { ShowReleased(); }

void Button::ShowPressed() {
    Image* image = GetComponent<Image>();
    // A second press while held must not save the tinted colour as the one to restore.
    if (!image || showingPressed_) return;
    showingPressed_ = true;
    releasedColor_ = image->color;
    pressedColor_ = image->color * pressedTint;
    image->color = pressedColor_;
}

void Button::ShowReleased() {
    if (!showingPressed_) return;
    showingPressed_ = false;
    Image* image = GetComponent<Image>();
    // If a handler recoloured the Image during the press, it no longer equals pressedColor_ and is
    // left alone.
    if (image && image->color == pressedColor_) image->color = releasedColor_;
}

void Button::OnPointerClick(ui::PointerEvent&) { Press(); }

}  // namespace gw
