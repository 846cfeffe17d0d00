#pragma once
// A UI drop target: accepts the item being dragged (Draggable::instance) when the item's
// `Droptag` equals `otherTag` exactly, and then disappears. Anything else dropped on it is left to
// snap back. Accept is the same rule for an item brought to it some other way (a key that stands
// for the drag).
#include <string>

#include "platform/core/component.h"
#include "platform/ui/events.h"

namespace gw {

template <class T>
class TypeBuilder;
class Draggable;

class DropArea : public Component, public ui::DropHandler {
public:
    std::string otherTag = "Player";

    static void Register(TypeBuilder<DropArea>& t);

    void OnDrop(ui::PointerEvent& e) override;
    // True when the item's tag is this area's: the item is accepted and the area disappears.
    bool Accept(Draggable& item);
};

}  // namespace gw
