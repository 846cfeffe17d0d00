#pragma once
// A button: raises onPointerDown, onPointerUp and onClick when the pointer presses, releases and
// clicks it. Each event runs its handlers bound in level data first, then the listeners added at
// run time (onClick.AddListener); onClick.RemoveAllListeners() keeps the bound ones.
//
// A button takes the pointer only while it is interactable: active, enabled, `interactable` set
// and no enabled CanvasGroup on it or above it with interactable false. A button that is not
// interactable still swallows the events sent to it (they do not bubble past it); a disabled one
// lets them bubble to its parents.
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

    static void Register(TypeBuilder<Button>& t);

    bool IsInteractable() const;
    // A click from code or an event binding; follows the same rules as the pointer's.
    void Press();

    void OnPointerDown(ui::PointerEvent&) override;
    void OnPointerUp(ui::PointerEvent&) override;
    void OnPointerClick(ui::PointerEvent&) override;
};

}  // namespace gw
