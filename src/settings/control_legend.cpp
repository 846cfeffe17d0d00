#include "settings/control_legend.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/input/control_bindings.h"
#include "platform/input/touch_controls.h"
#include "platform/ui/rect_transform.h"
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

// The first short text on a button or below it (its arrow or label).
std::string ButtonGlyph(SceneObject& o) {
    std::string found;
    o.ForEachInSubtree([&found](SceneObject& c) {
        if (!found.empty()) return;
        if (auto* t = c.GetComponent<Text>(); t && !t->text.empty() && t->text.size() <= 12) found = t->text;
    });
    return found;
}

// What the level calls a control: the text of a "Caption" beside it ("BOOM LENGTH" reads "Boom length").
std::string CaptionOf(SceneObject& control) {
    SceneObject* group = control.parent();
    if (!group) return {};
    for (SceneObject* c : group->children()) {
        if (c->name != "Caption") continue;
        const Text* t = c->GetComponent<Text>();
        if (!t || t->text.empty()) return {};
        std::string out = t->text;
        for (size_t i = 1; i < out.size(); ++i)
            if (out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] - 'A' + 'a');
        return out;
    }
    return {};
}

void AddName(std::map<std::string, std::string>& names, const std::string& axis, const std::string& name) {
    if (!axis.empty() && !name.empty()) names.emplace(axis, name);
}

// `first` puts the hint before those already there: a button that drives its axis below zero is
// named first, as the keyboard's line names the minus key first ("Boom: ▼ / ▲" like "Boom: Down / Up").
void AddHint(std::map<std::string, std::string>& hints, const std::string& axis, const std::string& hint,
             bool first = false) {
    if (axis.empty() || hint.empty()) return;
    std::string& h = hints[axis];
    if (h.find(hint) != std::string::npos) return;
    if (h.empty()) h = hint;
    else h = first ? hint + " / " + h : h + " / " + hint;
}

}  // namespace

void ControlLegend::Register(TypeBuilder<ControlLegend>&) {}
GW_REGISTER_COMPONENT(ControlLegend)

std::vector<std::string> ControlLegend::MachineAxes() {
    ControlBindings& b = engine().System<ControlBindings>();
    std::vector<std::string> axes;
    touchHints_.clear();
    captions_.clear();
    glyphs_.clear();
    for (TouchButton* t : engine().FindObjectsOfType<TouchButton>())
        if (t->enabled()) {
            AddUnique(axes, t->axis);
            AddHint(touchHints_, t->axis, ButtonGlyph(t->object()), t->value < 0);
            if (t->value != 0) glyphs_.emplace(std::pair{t->axis, t->value < 0 ? -1 : 1}, ButtonGlyph(t->object()));
            AddName(captions_, t->axis, CaptionOf(t->object()));
        }
    std::vector<TouchStick*> sticks;
    float middle = 0;  // sticks left of their mean are the left-hand ones
    for (TouchStick* t : engine().FindObjectsOfType<TouchStick>())
        if (t->enabled()) {
            sticks.push_back(t);
            middle += ScreenRectOf(t->object()).center().x;
        }
    if (!sticks.empty()) middle /= static_cast<float>(sticks.size());
    for (TouchStick* t : sticks) {
        const float at = ScreenRectOf(t->object()).center().x;
        const std::string side = sticks.size() == 1 ? "stick" : at < middle ? "left stick" : "right stick";
        const std::string x = b.LeverAxis(t->axisX), y = b.LeverAxis(t->axisY);
        AddUnique(axes, x);
        AddUnique(axes, y);
        AddHint(touchHints_, x, side + " \u2194");
        AddHint(touchHints_, y, side + " \u2195");
        // A stick that works one axis is captioned for it; one that works two has its axes' own names.
        if (x.empty() != y.empty()) AddName(captions_, x.empty() ? y : x, CaptionOf(t->object()));
    }
    return axes;
}

std::string ControlLegend::Name(const std::string& axis) {
    auto caption = captions_.find(axis);
    return caption != captions_.end() ? caption->second : engine().System<ControlBindings>().AxisName(axis);
}

std::string ControlLegend::Compose(InputDevice device, const std::vector<std::string>& axes) {
    ControlBindings& b = engine().System<ControlBindings>();
    std::string text;
    auto line = [&text](const std::string& l) { text += (text.empty() ? "" : "\n") + l; };
    if (device == InputDevice::Touch) {
        for (const std::string& axis : axes) {
            auto hint = touchHints_.find(axis);
            line(Name(axis) + ": " + (hint == touchHints_.end() ? "on screen" : hint->second));
        }
        line("Camera: drag to turn, pinch to zoom");
        line("Pause: II button");
        return text;
    }
    auto way = [&](const std::string& axis, int sign) {
        auto glyph = glyphs_.find({axis, sign});
        const std::string inputs = Names(b, {axis, sign}, device);
        return glyph == glyphs_.end() || glyph->second.empty() ? inputs : inputs + " " + glyph->second;
    };
    for (const std::string& axis : axes) {
        // A push button (RELEASE) works its axis one way only: its line names that way alone.
        const bool oneWay = Names(b, {axis, -1}, device) == "-" && !glyphs_.count({axis, -1});
        line(Name(axis) + ": " + (oneWay ? way(axis, 1) : way(axis, -1) + " / " + way(axis, 1)));
    }
    // Each camera control the device has, in the words of what it does.
    std::string camera;
    for (auto [axis, what] : {std::pair<const char*, const char*>{"CameraYaw", " turn"}, {"CameraPitch", " tilt"},
                              {"CameraZoom", " zoom"}}) {
        const std::string minus = Names(b, {axis, -1}, device), plus = Names(b, {axis, 1}, device);
        if (minus != "-" || plus != "-") camera += (camera.empty() ? "" : ", ") + minus + "/" + plus + what;
    }
    const std::string reset = Names(b, {"CameraReset", 1}, device);
    if (reset != "-") camera += (camera.empty() ? "" : ", ") + reset + " resets";
    line("Camera: " + camera);
    if (device == InputDevice::Keyboard) line("Mouse: drag turns, wheel zooms");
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
    FitPanel(*text);
}

void ControlLegend::FitPanel(const Text& text) {
    // The panel behind the legend (the parent, with the text stretched inside it) takes the height
    // of the lines, so it covers no more of the scene than it must.
    SceneObject* panel = object().parent();
    RectTransform* box = panel ? panel->GetComponent<RectTransform>() : nullptr;
    const RectTransform* inner = object().GetComponent<RectTransform>();
    if (!box || !inner || inner->anchorMin.y != 0 || inner->anchorMax.y != 1 || box->anchorMin.y != box->anchorMax.y)
        return;
    const int lines = 1 + static_cast<int>(std::count(text.text.begin(), text.text.end(), '\n'));
    box->size.y = -inner->size.y + std::ceil(static_cast<float>(lines * text.fontSize) * kLineSpacing);
}

}  // namespace gw
