#pragma once
// A UI drop target: accepts the item being dragged (Draggable::instance) when the item's
// `Droptag` equals `otherTag` exactly, and then disappears. Anything else dropped on it is left to
// snap back.
#include <string>

#include "platform/core/component.h"
#include "platform/ui/events.h"

namespace gw {

template <class T>
class TypeBuilder;

class DropArea : public Component, public ui::DropHandler {
public:
    std::string otherTag = "Player";

    static void Register(TypeBuilder<DropArea>& t);

    void OnDrop(ui::PointerEvent& e) override;
};

}  // namespace gw
