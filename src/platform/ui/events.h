#pragma once
// Pointer events of the UI. A component receives an event by implementing its handler interface;
// sending an event to an element gives it to every active and enabled handler on the element, or
// else on its nearest ancestor that has one (events bubble up, as in common UI event systems), so a
// touch button and a button on one element both see a press.
// The platform's input and the scenario runner find the element under the pointer with HitTest.
#include <glm/vec2.hpp>

#include "platform/core/ref.h"

namespace gw {

class Engine;
class SceneObject;

namespace ui {

struct PointerEvent {
    glm::vec2 position{0};  // screen pixels, origin at the bottom left
    glm::vec2 delta{0};     // since the previous drag event
    int pointerId = 0;
    Ref<SceneObject> dragged;  // the element being dragged (drag and drop events)
};

struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent&) = 0;
};
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent&) = 0;
};
struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent&) = 0;
};
struct BeginDragHandler {
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEvent&) = 0;
};
struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEvent&) = 0;
};
struct EndDragHandler {
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEvent&) = 0;
};
struct DropHandler {
    virtual ~DropHandler() = default;
    virtual void OnDrop(PointerEvent&) = 0;
};

// Each returns the object whose component handled the event, or null when none did.
SceneObject* SendPointerDown(SceneObject& target, PointerEvent& e);
SceneObject* SendPointerUp(SceneObject& target, PointerEvent& e);
SceneObject* SendPointerClick(SceneObject& target, PointerEvent& e);
SceneObject* SendBeginDrag(SceneObject& target, PointerEvent& e);
SceneObject* SendDrag(SceneObject& target, PointerEvent& e);
SceneObject* SendEndDrag(SceneObject& target, PointerEvent& e);
SceneObject* SendDrop(SceneObject& target, PointerEvent& e);

// Centre of the element's rectangle in screen pixels.
glm::vec2 ScreenCenter(SceneObject& element);

// The topmost raycast target under a screen point, or null. Root canvases are searched by
// sortingOrder (higher first); within a canvas later siblings lie above earlier ones and children
// above their parent. Skipped: inactive objects, disabled canvases, graphics that are disabled or
// not raycast targets, subtrees under an enabled CanvasGroup with blocksRaycasts false. Alpha does
// not matter: a transparent raycast target is still hit.
SceneObject* HitTest(Engine& engine, glm::vec2 screenPoint);

}  // namespace ui
}  // namespace gw
