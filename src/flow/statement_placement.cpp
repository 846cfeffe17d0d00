/*
 * Each time the component is enabled, writes its own x and width into the panel, unless the panel
 * is missing or the screen is upright.
 */
#include "flow/statement_placement.h"

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/system.h"

namespace gw {

void StatementPlacement::Register(TypeBuilder<StatementPlacement>& t) {
    t.Field("panel", &StatementPlacement::panel);
    t.Field("x", &StatementPlacement::x);
    t.Field("width", &StatementPlacement::width);
}
GW_REGISTER_COMPONENT(StatementPlacement)

void StatementPlacement::OnEnable() {
    RectTransform* rt = panel.get();
    // The orientation is read only at this moment, and nothing puts the old values back when the
    // component is disabled.
    if (!rt || engine().System<UiSystem>().portrait()) return;
    // Only across: the statement's height is the game manager's to tween.
    rt->anchoredPosition.x = x;
    rt->size.x = width;
}

}  // namespace gw
