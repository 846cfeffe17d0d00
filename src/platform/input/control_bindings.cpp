/*
 * Merges the default table with the player's saved rebinds into one effective list and uses it to
 * turn key and gamepad events into axis values on Input. Each physical input has a source string,
 * and Hold sets or clears that source's value on an axis while held_ remembers what has to be let
 * go later. A change of rebinds or lever pattern goes through Rebuild, which releases everything
 * before it replaces the list. FrameBegin must run once per frame, since the release of a short
 * tap waits for it. While a capture is on, the events it waits for are kept from the axes.
 */
#include "platform/input/control_bindings.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

#include <SDL2/SDL.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/touch_controls.h"
#include "platform/services/settings.h"

namespace gw {

namespace {

// Compared with the shaped value, so with a dead zone of 0.2 the stick has to pass a raw 0.6. A
// light touch does not end a capture.
constexpr float kCaptureDeflection = 0.5f;
constexpr InputDevice kBindableDevices[] = {InputDevice::Keyboard, InputDevice::Gamepad};

// Only the direction survives: bindings of 0.5 and 1 on one axis are the same action, and a value
// of 0 counts as +.
ControlAction ActionOf(const AxisBinding& b) { return {b.axis, b.value < 0 ? -1 : 1}; }

// ReadSaved splits this text at the commas again, so the separator has to stay the same in both.
std::string JoinIds(const std::vector<InputCode>& inputs) {
    std::string out;
    for (const InputCode& c : inputs) out += (out.empty() ? "" : ",") + c.Id();
    return out;
}

// The colon closes the pad number, so PadRemoved can match "pad1:" by prefix without also hitting
// "pad10:".
std::string PadSource(int pad, const char* what, int code) {
    return "pad" + std::to_string(pad) + ":" + what + std::to_string(code);
}

}  // namespace

// The enum value is the index, so kLeverPatternNames has to keep the order of LeverPattern. The
// names are also what the settings store, so renaming one loses a saved choice.
const char* LeverPatternName(LeverPattern pattern) { return kLeverPatternNames[static_cast<int>(pattern)]; }

std::string LeverPatternHelp(ControlBindings& bindings) {
    const auto& swap = bindings.defaults().leverSwap;
    if (swap.first.empty()) return "";
    // The default table puts swap.second on the left stick and swap.first on the right (ISO).
    const std::string left = bindings.AxisName(bindings.LeverAxis(swap.second));
    const std::string right = bindings.AxisName(bindings.LeverAxis(swap.first));
    return std::string(LeverPatternName(bindings.leverPattern())) + ": left stick " + left + ", right stick " + right;
}

std::string InputsText(ControlBindings& bindings, const ControlAction& action, InputDevice device) {
    std::string out;
    for (const InputCode& c : bindings.InputsFor(action, device)) out += (out.empty() ? "" : " / ") + c.DisplayName();
    return out.empty() ? "-" : out;
}

// This is the key in the saved settings, such as the device name followed by ".ExcvatorArm+".
// Changing its form would leave existing rebinds unread.
std::string ControlBindings::BindingKey(InputDevice device, const ControlAction& action) {
    return std::string("controls.") + DeviceName(device) + "." + action.Id();
}

// Clearing loaded_ makes the saved rebinds be read again, as ReadSaved looks up only the actions
// of the current defaults. defaultsSet_ keeps EnsureLoaded from replacing the given table with the
// file.
void ControlBindings::SetDefaults(InputBindingTable table) {
    defaults_ = std::move(table);
    defaultsSet_ = true;
    loaded_ = false;
    EnsureLoaded();
}

void ControlBindings::EnsureLoaded() {
    if (loaded_) return;
    // Set before the work, so a nested call returns at once and a table that failed to load is not
    // tried again on each event.
    loaded_ = true;
    if (!defaultsSet_) {
        defaultsSet_ = true;
        auto table = LoadInputBindings(engine_.dataRoot + "/input_bindings.json");
        if (table.ok()) defaults_ = std::move(*table);
        else engine_.log().Write("input bindings not loaded, keys and gamepads are off: " + table.error());
    }
    ReadSaved();
    Rebuild();
}

void ControlBindings::ReadSaved() {
    SettingsStore& store = Settings(engine_);
    overrides_.clear();
    // Any saved text other than the Sae name gives Iso.
    const bool sae = kLeverPatternOption.Read(store) == LeverPatternName(LeverPattern::Sae);
    pattern_ = sae ? LeverPattern::Sae : LeverPattern::Iso;
    for (const ControlAction& action : DefaultActions()) {
        for (InputDevice device : kBindableDevices) {
            const std::string key = BindingKey(device, action);
            // The presence of the key decides, not its content. A saved value without usable
            // inputs still makes an override with an empty list, which leaves the action unbound
            // on that device instead of falling back to the default.
            if (!store.HasKey(key)) continue;
            std::vector<InputCode> inputs;
            const std::string ids = store.GetString(key);
            size_t start = 0;
            while (start < ids.size()) {
                size_t end = ids.find(',', start);
                if (end == std::string::npos) end = ids.size();
                const std::string id = ids.substr(start, end - start);
                auto code = InputCode::FromId(id);
                // An input of the other device is ignored as well, since Rebuild files the inputs
                // of an override under the device in its key.
                if (code && code->device() == device) inputs.push_back(*code);
                else engine_.log().Write("settings: " + key + ": ignored unknown input '" + id + "'");
                start = end + 1;
            }
            overrides_[{device, action}] = std::move(inputs);
        }
    }
}

void ControlBindings::Rebuild() {
    // Has to come first: PadAxis updates only axes found in the effective list, so a stick held
    // across the change would leave its old axis stuck at the last value.
    ReleaseAll();
    effective_.clear();
    for (InputDevice device : kBindableDevices) {
        // Taken by copy, because the lever swap changes the axis and the defaults must stay as
        // loaded.
        for (AxisBinding b : defaults_.bindings) {
            if (b.input.device() != device) continue;
            if (b.input.isStick()) b.axis = SwapLever(b.axis);
            // Tested after the swap, so an override replaces the stick that works the axis under
            // the current pattern. With Sae, a rebind of ExcvatorForeArm+ drops the stick half
            // that Iso has on ExcvatorArm+.
            if (overrides_.count({device, ActionOf(b)})) continue;
            effective_.push_back(std::move(b));
        }
        // Rebound inputs drive the axis at a full +1 or -1; the size of the default's value is not
        // carried over.
        for (const auto& [key, inputs] : overrides_) {
            if (key.first != device) continue;
            for (const InputCode& input : inputs)
                effective_.push_back({input, key.second.axis, static_cast<float>(key.second.sign)});
        }
    }
    revision_++;
}

const InputBindingTable& ControlBindings::defaults() {
    EnsureLoaded();
    return defaults_;
}

const std::vector<AxisBinding>& ControlBindings::effective() {
    EnsureLoaded();
    return effective_;
}

// True when the axis has touch controls in the scene but none of them is active and enabled. An
// axis without touch controls is not handed over, and one active control out of several is enough
// to keep it in hand. The scene search is costly, so its result is kept for the frame.
bool ControlBindings::HandedOver(const std::string& axis) {
    const uint64_t frame = engine_.time().frameCount;
    if (frame != handedOverFrame_) {
        handedOverFrame_ = frame;
        std::set<std::string, std::less<>> worked, inHand;
        auto note = [&](const std::string& a, const Component& control) {
            if (a.empty()) return;
            worked.insert(a);
            if (control.isActiveAndEnabled()) inHand.insert(a);
        };
        for (TouchButton* t : engine_.FindObjectsOfType<TouchButton>(true)) note(t->axis, *t);
        for (TouchStick* t : engine_.FindObjectsOfType<TouchStick>(true)) {
            // Stick axes go through the lever swap so that they carry the same names as the
            // effective list.
            note(LeverAxis(t->axisX), *t);
            note(LeverAxis(t->axisY), *t);
        }
        handedOver_.clear();
        std::set_difference(worked.begin(), worked.end(), inHand.begin(), inHand.end(),
                            std::inserter(handedOver_, handedOver_.end()));
    }
    return handedOver_.count(axis) > 0;
}

void ControlBindings::Hold(const std::string& source, const std::string& axis, float value) {
    // A press on a handed-over axis becomes a release, which also clears a value this source had
    // set earlier. Zero skips the check, so letting go works in any case.
    if (value != 0 && HandedOver(axis)) value = 0;
    engine_.System<Input>().SetAxisSource(axis, source, value);
    if (value != 0) held_.insert({source, axis});
    else held_.erase({source, axis});
}

void ControlBindings::KeyDown(int keycode, bool repeat) {
    EnsureLoaded();
    // Dropped before the capture test, so a key already held when the capture begins is not taken
    // through its auto-repeat.
    if (repeat) return;
    if (capture_) {
        // Any fresh key ends the capture, but only a keyboard capture stores it. Escape cancels
        // and so cannot be captured; during a gamepad capture every key cancels.
        if (keycode != SDLK_ESCAPE && *capture_ == InputDevice::Keyboard) captured_ = InputCode::Key(keycode);
        capture_.reset();
        return;
    }
    lastDevice_ = InputDevice::Keyboard;
    engine_.System<Input>().PressKey(keycode);
    const std::string source = "key:" + std::to_string(keycode);
    // Comes before the holds so that a release still pending from an earlier tap cannot cut this
    // press short.
    Press(source);
    for (const AxisBinding& b : effective_)
        if (b.input == InputCode::Key(keycode)) Hold(source, b.axis, b.value);
    twins_.Press(engine_, source, ActionsBoundTo(InputCode::Key(keycode)));
}

void ControlBindings::KeyUp(int keycode) {
    EnsureLoaded();
    Release("key:" + std::to_string(keycode));
}

void ControlBindings::PadAxis(int pad, int control, float value) {
    EnsureLoaded();
    const float shaped = ShapeAxis(value, defaults_.deadZone);
    if (capture_ && *capture_ == InputDevice::Gamepad) {
        if (std::abs(shaped) >= kCaptureDeflection) {
            captured_ = InputCode::AxisHalf(control, shaped > 0);
            capture_.reset();
        }
        return;
    }
    // Drift inside the dead zone shapes to 0 and so does not make the gamepad the last used
    // device.
    if (shaped != 0) lastDevice_ = InputDevice::Gamepad;
    const std::string plus = PadSource(pad, "axis", control) + "+";
    const std::string minus = PadSource(pad, "axis", control) + "-";
    for (const AxisBinding& b : effective_) {
        // Both halves are set on each event, so a stick thrown across the centre lets the far half
        // go. At -0.5 the plus source gets 0 and the minus source 0.5 times its binding's value.
        if (b.input == InputCode::AxisHalf(control, true)) Hold(plus, b.axis, std::max(shaped, 0.0f) * b.value);
        if (b.input == InputCode::AxisHalf(control, false)) Hold(minus, b.axis, std::max(-shaped, 0.0f) * b.value);
    }
    // A stick pushed off its rest presses the twins of that half; back at rest it lets them go.
    for (const auto& [source, half, pushed] : {std::tuple{plus, true, shaped > 0}, std::tuple{minus, false, shaped < 0}}) {
        if (pushed) twins_.Press(engine_, source, ActionsBoundTo(InputCode::AxisHalf(control, half)));
        else twins_.Release(source);
    }
}

void ControlBindings::PadButton(int pad, int button, bool down) {
    EnsureLoaded();
    // The button's release is swallowed too while the capture waits; only a press can end it.
    if (capture_ && *capture_ == InputDevice::Gamepad) {
        if (down) {
            captured_ = InputCode::Button(button);
            capture_.reset();
        }
        return;
    }
    if (down) lastDevice_ = InputDevice::Gamepad;
    const std::string source = PadSource(pad, "button", button);
    if (!down) {
        Release(source);
        return;
    }
    Press(source);
    for (const AxisBinding& b : effective_)
        if (b.input == InputCode::Button(button)) Hold(source, b.axis, b.value);
    twins_.Press(engine_, source, ActionsBoundTo(InputCode::Button(button)));
}

void ControlBindings::PadRemoved(int pad) {
    const std::string prefix = "pad" + std::to_string(pad) + ":";
    // Iterates over a copy, because Hold with 0 erases from held_. The releases here are immediate
    // and skip the delay for fresh presses, as no further event will come from this pad.
    auto held = held_;
    for (const Held& h : held)
        if (h.source.rfind(prefix, 0) == 0) Hold(h.source, h.axis, 0);
    twins_.ReleaseWhere([&](const std::string& source) { return source.rfind(prefix, 0) == 0; });
}

void ControlBindings::Press(const std::string& source) {
    fresh_.insert(source);
    lateRelease_.erase(source);
    dueRelease_.erase(source);
}

// An input that went down since the last FrameBegin is not let go yet, or a press and release
// between two frames would go unseen.
void ControlBindings::Release(const std::string& source) {
    if (fresh_.count(source)) {
        lateRelease_.insert(source);
        return;
    }
    auto held = held_;
    for (const Held& h : held)
        if (h.source == source) Hold(h.source, h.axis, 0);
    twins_.Release(source);
}

void ControlBindings::FrameBegin() {
    // Cleared first, otherwise Release would find the source still fresh and postpone it again.
    fresh_.clear();
    for (const std::string& source : dueRelease_) Release(source);
    // Late releases wait one more round. For a tap before frame 1 begins, frame 1 moves it to
    // dueRelease_ and frame 2 lets it go, so the axis is held for the whole of frame 1.
    dueRelease_ = std::move(lateRelease_);
    lateRelease_.clear();
}

// The pending sets are emptied as well, so no delayed release is left over to hit a later press of
// the same source.
void ControlBindings::ReleaseAll() {
    fresh_.clear();
    lateRelease_.clear();
    dueRelease_.clear();
    auto held = held_;
    for (const Held& h : held) Hold(h.source, h.axis, 0);
    twins_.ReleaseWhere([](const std::string&) { return true; });
}

std::vector<ControlAction> ControlBindings::Actions() {
    EnsureLoaded();
    return DefaultActions();
}

// Built from the defaults, not the effective list, so an action whose inputs were all taken away
// is still listed and can be rebound. It does not call EnsureLoaded, as ReadSaved uses it in the
// middle of loading.
std::vector<ControlAction> ControlBindings::DefaultActions() const {
    std::vector<ControlAction> out;
    for (const AxisBinding& b : defaults_.bindings) {
        const ControlAction a = ActionOf(b);
        if (std::find(out.begin(), out.end(), a) == out.end()) out.push_back(a);
    }
    return out;
}

std::vector<InputCode> ControlBindings::InputsFor(const ControlAction& action, InputDevice device) {
    std::vector<InputCode> out;
    for (const AxisBinding& b : effective())
        if (b.input.device() == device && ActionOf(b) == action &&
            std::find(out.begin(), out.end(), b.input) == out.end())
            out.push_back(b.input);
    return out;
}

std::vector<ControlAction> ControlBindings::ActionsBoundTo(InputCode input) {
    std::vector<ControlAction> out;
    for (const AxisBinding& b : effective())
        if (b.input == input && std::find(out.begin(), out.end(), ActionOf(b)) == out.end()) out.push_back(ActionOf(b));
    return out;
}

// Decides whether an input shared by two axes is a real clash. An axis always clashes with itself,
// so both directions of one axis on one key count.
bool ControlBindings::WorkedTogether(std::string_view axis, std::string_view other) {
    EnsureLoaded();
    if (axis == other) return true;
    auto inMenus = [this](std::string_view a) {
        return std::find(defaults_.menus.begin(), defaults_.menus.end(), a) != defaults_.menus.end();
    };
    // One menu axis and one play axis are not in use at the same time, so the machines need not be
    // searched.
    if (inMenus(axis) != inMenus(other)) return false;
    bool axisClaimed = false, otherClaimed = false;
    for (const auto& [machine, axes] : defaults_.machines) {
        const bool hasAxis = std::find(axes.begin(), axes.end(), axis) != axes.end();
        const bool hasOther = std::find(axes.begin(), axes.end(), other) != axes.end();
        if (hasAxis && hasOther) return true;
        axisClaimed |= hasAxis;
        otherClaimed |= hasOther;
    }
    // Reached when no machine lists both. If each belongs to some machine they are kept apart; an
    // axis that no machine lists may be in use beside any other, so it counts as worked together.
    return !axisClaimed || !otherClaimed;
}

// Looks at both devices, and an action that shares several inputs with this one is reported once.
std::vector<ControlAction> ControlBindings::ConflictsOf(const ControlAction& action) {
    std::vector<ControlAction> out;
    for (InputDevice device : kBindableDevices)
        for (const InputCode& c : InputsFor(action, device))
            for (const ControlAction& other : ActionsBoundTo(c))
                if (other != action && WorkedTogether(action.axis, other.axis) &&
                    std::find(out.begin(), out.end(), other) == out.end())
                    out.push_back(other);
    return out;
}

// The machine's own label wins over the shared one, and null means neither exists. The pointer
// leads into defaults_, so it must not be kept across SetDefaults.
const AxisLabel* ControlBindings::LabelOf(std::string_view machine, std::string_view axis) {
    EnsureLoaded();
    auto own = defaults_.machineLabels.find(machine);
    if (own != defaults_.machineLabels.end())
        if (auto it = own->second.find(axis); it != own->second.end()) return &it->second;
    auto it = defaults_.labels.find(axis);
    return it == defaults_.labels.end() ? nullptr : &it->second;
}

std::string ControlBindings::AxisName(std::string_view axis, std::string_view machine) {
    const AxisLabel* label = LabelOf(machine, axis);
    return label ? label->name : std::string(axis);
}

// Gives "Boom raise" for ExcvatorArm+ with the label Boom, lower, raise; just "Boom" if the word
// for that direction is empty; and the id "ExcvatorArm+" without a label.
std::string ControlBindings::ActionName(const ControlAction& action, std::string_view machine) {
    const AxisLabel* label = LabelOf(machine, action.axis);
    if (!label) return action.Id();
    const std::string& way = action.sign > 0 ? label->plus : label->minus;
    return way.empty() ? label->name : label->name + " " + way;
}

std::string ControlBindings::ActionNames(const ControlAction& action) {
    std::string out = ActionName(action);
    for (const auto& [machine, labels] : defaults_.machineLabels) {
        if (!labels.count(action.axis)) continue;
        const std::string own = ActionName(action, machine);
        // A machine's wording is added only if the text does not contain it yet, so machines that
        // share a wording do not repeat it.
        if (out.find(own) == std::string::npos) out += " / " + own;
    }
    return out;
}

bool ControlBindings::IsRebound(const ControlAction& action, InputDevice device) {
    EnsureLoaded();
    return overrides_.count({device, action}) > 0;
}

// A null value deletes the key. A failed save is only logged, so the change still holds for the
// running session.
void ControlBindings::SaveKey(const std::string& key, const std::string* value) {
    SettingsStore& store = Settings(engine_);
    if (value) store.SetString(key, *value);
    else store.DeleteKey(key);
    if (Status s = store.Save(); !s) engine_.log().Write("settings not saved: " + s.error());
}

void ControlBindings::Rebind(const ControlAction& action, InputCode input) {
    EnsureLoaded();
    const InputDevice device = input.device();
    // Replaces all inputs the action had on this device and leaves the other device alone. Other
    // actions using the same input keep it; ConflictsOf is what reports them.
    overrides_[{device, action}] = {input};
    const std::string ids = JoinIds({input});
    SaveKey(BindingKey(device, action), &ids);
    Rebuild();
}

void ControlBindings::ResetToDefaults() {
    EnsureLoaded();
    SettingsStore& store = Settings(engine_);
    // The keys are deleted while overrides_ still lists them, and saved once at the end rather
    // than once per key as SaveKey would. The lever pattern is left as it is.
    for (const auto& [key, inputs] : overrides_) store.DeleteKey(BindingKey(key.first, key.second));
    overrides_.clear();
    if (Status s = store.Save(); !s) engine_.log().Write("settings not saved: " + s.error());
    Rebuild();
}

void ControlBindings::BeginCapture(InputDevice device) {
    EnsureLoaded();
    // Whatever is held is let go now, because its release event may be swallowed by the capture
    // and the axis would stay on.
    ReleaseAll();
    captured_.reset();
    capture_ = device;
}

// Hands a captured input out once. Empty means the capture is still waiting, was cancelled or has
// already been collected.
std::optional<InputCode> ControlBindings::TakeCaptured() {
    auto out = captured_;
    captured_.reset();
    return out;
}

LeverPattern ControlBindings::leverPattern() {
    EnsureLoaded();
    return pattern_;
}

void ControlBindings::SetLeverPattern(LeverPattern pattern) {
    EnsureLoaded();
    // Choosing the current pattern again neither saves nor rebuilds, so held inputs are not
    // interrupted.
    if (pattern == pattern_) return;
    pattern_ = pattern;
    const std::string name = LeverPatternName(pattern);
    SaveKey(kLeverPatternOption.key, &name);
    Rebuild();
}

std::string ControlBindings::LeverAxis(std::string_view axis) {
    EnsureLoaded();
    return SwapLever(axis);
}

// The swap is its own inverse: under Sae, ExcvatorArm gives ExcvatorForeArm and the other way
// round, and other axes pass through. Rebuild calls this form during loading; LeverAxis is the one
// that loads first.
std::string ControlBindings::SwapLever(std::string_view axis) const {
    if (pattern_ == LeverPattern::Sae) {
        if (axis == defaults_.leverSwap.first) return defaults_.leverSwap.second;
        if (axis == defaults_.leverSwap.second) return defaults_.leverSwap.first;
    }
    return std::string(axis);
}

}  // namespace gw
