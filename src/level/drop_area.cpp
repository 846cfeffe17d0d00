/*
 * A pointer drop and Draggable::DropOnSlot both end in Accept, which runs the item's own OnDrop
 * before hiding the area; a tag mismatch changes nothing.
 */
#include "level/drop_area.h"

#include "level/draggable.h"
#include "platform/core/type_builder.h"

namespace gw {

void DropArea::Register(TypeBuilder<DropArea>& t) { t.Field("otherTag", &DropArea::otherTag); }
GW_REGISTER_COMPONENT(DropArea)

void DropArea::OnDrop(ui::PointerEvent&) {
    if (Draggable* item = Draggable::instance.get()) Accept(*item);
}

bool DropArea::Accept(Draggable& item) {
    if (item.Droptag != otherTag) return false;
    item.OnDrop();
    object().SetActive(false);
    return true;
}

}  // namespace gw
