#include "settings/control_legend.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/input/control_bindings.h"
#include "platform/input/touch_controls.h"
#include "platform/ui/text.h"

namespace gw {

namespace {

std::string Names(ControlBindings& b, const ControlAction& action, InputDevice device) {
    std::string out;
    for (const InputCode& c : b.InputsFor(action, device)) out += (out.empty() ? "" : "/") + c.DisplayName();
    return out.empty() ? "-" : out;
}

void AddUnique(std::vector<std::string>& out, const std::string& axis) {
    if (!axis.empty() && std::find(out.begin(), out.end(), axis) == out.end()) out.push_back(axis);
}

}  // namespace

void ControlLegend::Register(TypeBuilder<ControlLegend>&) {}
GW_REGISTER_COMPONENT(ControlLegend)

std::vector<std::string> ControlLegend::MachineAxes() {
    ControlBindings& b = engine().System<ControlBindings>();
    std::vector<std::string> axes;
    for (TouchButton* t : engine().FindObjectsOfType<TouchButton>())
        if (t->enabled()) AddUnique(axes, t->axis);
    for (TouchStick* t : engine().FindObjectsOfType<TouchStick>())
        if (t->enabled()) {
            AddUnique(axes, b.LeverAxis(t->axisX));
            AddUnique(axes, b.LeverAxis(t->axisY));
        }
    return axes;
}

std::string ControlLegend::Compose(InputDevice device, const std::vector<std::string>& axes) {
    ControlBindings& b = engine().System<ControlBindings>();
    std::string text;
    auto line = [&text](const std::string& l) { text += (text.empty() ? "" : "\n") + l; };
    if (device == InputDevice::Touch) {
        for (const std::string& axis : axes) line(b.AxisName(axis) + ": on-screen controls");
        line("Camera: drag to turn, pinch to zoom");
        line("Pause: II button");
        return text;
    }
    for (const std::string& axis : axes)
        line(b.AxisName(axis) + ": " + Names(b, {axis, -1}, device) + " / " + Names(b, {axis, 1}, device));
    std::string camera = "Camera: " + Names(b, {"CameraYaw", -1}, device) + "/" + Names(b, {"CameraYaw", 1}, device);
    if (device == InputDevice::Keyboard) camera += ", drag, wheel";
    camera += "; " + Names(b, {"CameraReset", 1}, device) + " resets";
    line(camera);
    line("Pause: " + Names(b, {"Pause", 1}, device));
    return text;
}

void ControlLegend::Update() {
    Text* text = object().GetComponent<Text>();
    if (!text) return;
    ControlBindings& b = engine().System<ControlBindings>();
    // The controls of a level change rarely; look again a few times a second.
    const bool recount = engine().time().frameCount % 15 == 1 || revision_ < 0;
    std::vector<std::string> axes = recount ? MachineAxes() : axes_;
    if (b.revision() == revision_ && b.lastDevice() == device_ && axes == axes_) return;
    revision_ = b.revision();
    device_ = b.lastDevice();
    axes_ = std::move(axes);
    text->text = Compose(device_, axes_);
}

}  // namespace gw
