/*
 * Checks each drop against the item last dragged, which it takes from Draggable::instance and not
 * from the pointer event.
 */
#include "level/drop_area.h"

#include "level/draggable.h"
#include "platform/core/type_builder.h"

namespace gw {

void DropArea::Register(TypeBuilder<DropArea>& t) { t.Field("otherTag", &DropArea::otherTag); }
GW_REGISTER_COMPONENT(DropArea)

void DropArea::OnDrop(ui::PointerEvent&) {
    Draggable* item = Draggable::instance.get();
    if (!item || item->Droptag != otherTag) return;
    item->OnDrop();
    object().SetActive(false);
}

}  // namespace gw
