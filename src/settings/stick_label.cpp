/*
 * Turns a stick's two axes into label text by way of the control bindings, and does so again only
 * when the bindings' revision number has changed.
 */
#include "settings/stick_label.h"

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/input/control_bindings.h"
#include "platform/input/touch_controls.h"
#include "platform/ui/text.h"

namespace gw {

void StickLabel::Register(TypeBuilder<StickLabel>& t) { t.Field("stick", &StickLabel::stick); }
GW_REGISTER_COMPONENT(StickLabel)

void StickLabel::Update() {
    ControlBindings& b = engine().System<ControlBindings>();
    if (b.revision() == revision_) return;
    SceneObject* o = stick.get();
    TouchStick* s = o ? o->GetComponent<TouchStick>() : nullptr;
    Text* text = object().GetComponent<Text>();
    if (!s || !text) return;
    // Recorded only once both the stick and the Text are found, so until then every update tries
    // again.
    revision_ = b.revision();
    std::string label;
    if (!s->axisY.empty()) label += b.AxisName(b.LeverAxis(s->axisY)) + " \u2195";
    // Two spaces part the halves only when the stick has both axes.
    if (!s->axisX.empty()) label += (label.empty() ? "" : "  ") + b.AxisName(b.LeverAxis(s->axisX)) + " \u2194";
    text->text = label;
}

}  // namespace gw
