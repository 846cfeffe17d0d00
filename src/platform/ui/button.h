#pragma once
// A button: raises onPointerDown, onPointerUp and onClick when the pointer presses, releases and
// clicks it. Each event runs its handlers bound in level data first, then the listeners added at
// run time (onClick.AddListener); onClick.RemoveAllListeners() keeps the bound ones.
//
// A button takes the pointer only while it is interactable: active, enabled, `interactable` set
// and no enabled CanvasGroup on it or above it with interactable false. A button that is not
// interactable still swallows the events sent to it (they do not bubble past it); a disabled one
// lets them bubble to its parents.
//
// While held, the button's own Image is drawn in its colour times `pressedTint` (white: no change),
// so a press shows under the finger before the click lands; release or disabling brings the colour
// back unless code has set another colour in the meantime.
#include <glm/vec4.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/ui/events.h"

namespace gw {

template <class T>
class TypeBuilder;

class Button : public Component,
               public ui::PointerDownHandler,
               public ui::PointerUpHandler,
               public ui::PointerClickHandler {
public:
    bool interactable = true;
    Event onClick;
    Event onPointerDown;
    Event onPointerUp;
    glm::vec4 pressedTint{1, 1, 1, 1};

    static void Register(TypeBuilder<Button>& t);

    bool IsInteractable() const;
    // A click from code or an event binding; follows the same rules as the pointer's.
    void Press();

    void OnPointerDown(ui::PointerEvent&) override;
    void OnPointerUp(ui::PointerEvent&) override;
    void OnPointerClick(ui::PointerEvent&) override;
    void OnDisable() override;

private:
    void ShowPressed();
    void ShowReleased();

    bool showingPressed_ = false;
    glm::vec4 releasedColor_{1, 1, 1, 1};
    glm::vec4 pressedColor_{1, 1, 1, 1};
};

}  // namespace gw
