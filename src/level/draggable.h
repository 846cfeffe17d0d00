#pragma once
// A UI item that the player drags onto a drop area (DropArea). While dragged it sits under the
// finger, its destination highlight shows and its image lets the pointer through to what lies
// below; released, it snaps back to where it started. Dropped on an area whose tag matches its
// `Droptag`, it is accepted: `onDrop` fires and the item and its follower disappear. A follower
// element, when set, trails the item every frame, closing `followpseed` × the frame's delta of the
// remaining distance.
//
// What callers may rely on:
// - `instance` and `picked` name the item last dragged (set at drag begin, kept afterwards).
// - The drag-end snap-back restores the anchored position read before the first frame.
// - An item without a follower is still accepted; only the follower's part is skipped.
// - Drag end is not delivered to an item that was accepted (it is inactive by then): the item
//   stays hidden at the place it was dropped.
// - DropOnSlot is the drag for a player without a finger (a key or pad button that stands for the
//   card): the item counts as dragged (`instance`, `picked`) and is offered to `slot`, which
//   accepts it or leaves it where it is, as a drop there would.
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/ui/events.h"

namespace gw {

template <class T>
class TypeBuilder;
class RectTransform;
class DropArea;
class Image;

class Draggable : public Component,
                  public ui::BeginDragHandler,
                  public ui::DragHandler,
                  public ui::EndDragHandler {
public:
    static Ref<SceneObject> picked;
    Ref<RectTransform> follower;
    Ref<SceneObject> destination;
    Ref<SceneObject> afterthis;
    Ref<DropArea> slot;
    Ref<RectTransform> trans;
    glm::vec3 startpos{0.0f};
    float followpseed = 2;
    Ref<Image> image;
    static Ref<Draggable> instance;
    std::string Droptag;
    Event onDrop;

    static void Register(TypeBuilder<Draggable>& t);

    // Accepts the item; called by the drop area it was dropped on.
    void OnDrop();
    void AfterDrop();
    void DropOnSlot();

    void Start() override;
    void Update() override;
    void OnBeginDrag(ui::PointerEvent& e) override;
    void OnDrag(ui::PointerEvent& e) override;
    void OnEndDrag(ui::PointerEvent& e) override;

private:
    void PlaceUnderPointer(glm::vec2 screenPoint);
    void EndDrag();
};

}  // namespace gw
