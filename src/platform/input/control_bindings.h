#pragma once
// The player's keyboard and gamepad bindings: the default table (data/input_bindings.json, read on
// first use) with the player's own rebindings over it, saved in the settings store, and the
// excavator lever pattern. The window build hands it its SDL key and controller events; it holds
// the bound axes of engine.System<Input>() as sources of its own (Input::SetAxisSource).
//
// Rebinding replaces every input of one device for one action ("Boom raise" on the keyboard) by
// the new one. Another action using the same input keeps it: both are listed as conflicts
// (ActionsBoundTo) and the player decides. Rebinding, the pattern and a reset are saved at once
// under keys of their own: "controls.pattern" ("ISO" or "SAE") and
// "controls.<device>.<axis><+|->" (input ids, comma-separated; empty = unbound).
//
// Lever patterns (for dual-stick excavator controls): the default table is written for ISO, where
// the left stick's forward/back works the arm and the right stick's the boom. SAE exchanges the two
// axes of the table's "leverSwap" for every default stick binding and for the on-screen sticks
// (LeverAxis); keys, buttons and the player's own rebindings keep what they drive.
//
// Capturing: while a capture is on (the rebinding screen waits for "press the new key"), the next
// key (keyboard capture) or button or axis pushed past half way (gamepad capture) is taken as the
// answer and drives nothing; Escape cancels.
//
// Short taps: a key or button let go before the frame it went down in has run still holds its axes
// for that one frame (released at the next frame's start), so a tap quicker than a frame counts.
//
// On-screen twins: a bound key or button going down presses the on-screen buttons of its actions
// and lets them go with its axes (OnScreenTwins), so a key press counts as a press of the button it
// stands for.
//
// Handed-over axes: keys and pads drive what the screen lets the player drive. An axis that
// on-screen controls of the loaded scenes work, none of them active now, belongs to a machine
// whose controls are not in the player's hands (a level that hands over from one machine to the
// next), so keys and pads leave it at rest. Axes no on-screen control works (the camera, pause, or
// a scene without on-screen controls) are always driven.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <string_view>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/input/bindings.h"
#include "platform/input/on_screen_twins.h"
#include "platform/services/setting_option.h"

namespace gw {

class Engine;

enum class LeverPattern { Iso, Sae };
// The stored names, in the order of LeverPattern.
inline constexpr const char* kLeverPatternNames[] = {"ISO", "SAE"};
inline constexpr StringOption kLeverPatternOption{"controls.pattern", "ISO", kLeverPatternNames};

class ControlBindings : public EngineSystem {
public:
    static std::string BindingKey(InputDevice device, const ControlAction& action);

    explicit ControlBindings(Engine& engine) : engine_(engine) {}

    void FrameBegin() override;

    // Replaces the default table (tests, or a table read elsewhere); the saved rebindings are
    // read again on top of it.
    void SetDefaults(InputBindingTable table);
    const InputBindingTable& defaults();
    // The bindings in force: defaults moved by the lever pattern, then the player's own.
    const std::vector<AxisBinding>& effective();

    // SDL events. `value` as SDL reports it, scaled to [-1, 1] (sticks) or [0, 1] (triggers).
    void KeyDown(int keycode, bool repeat);
    void KeyUp(int keycode);
    void PadAxis(int pad, int control, float value);
    void PadButton(int pad, int button, bool down);
    void PadRemoved(int pad);   // lets go of everything that pad holds
    void ReleaseAll();          // lets go of everything (the window lost focus)

    // Every action of the default table, in its order.
    std::vector<ControlAction> Actions();
    std::vector<InputCode> InputsFor(const ControlAction& action, InputDevice device);
    std::vector<ControlAction> ActionsBoundTo(InputCode input);
    // The other actions sharing an input of `action` (either device) that one machine works with
    // it, or that no machine of the table claims: what a player would set off together.
    std::vector<ControlAction> ConflictsOf(const ControlAction& action);
    bool WorkedTogether(std::string_view axis, std::string_view other);
    // The players' words for an axis or an action ("Boom", "Boom raise"), in `machine`'s own
    // words where the table gives it some.
    std::string AxisName(std::string_view axis, std::string_view machine = {});
    std::string ActionName(const ControlAction& action, std::string_view machine = {});
    // Every name an action goes by across the machines: "Drive forward / Hook raise".
    std::string ActionNames(const ControlAction& action);
    bool IsRebound(const ControlAction& action, InputDevice device);

    void Rebind(const ControlAction& action, InputCode input);
    void ResetToDefaults();

    void BeginCapture(InputDevice device);
    void CancelCapture() { capture_.reset(); }
    bool capturing() const { return capture_.has_value(); }
    // The input taken by the last capture, once; nothing while capturing or after a cancel.
    std::optional<InputCode> TakeCaptured();

    LeverPattern leverPattern();
    void SetLeverPattern(LeverPattern pattern);
    // The axis an on-screen stick bound to `axis` drives under the current pattern.
    std::string LeverAxis(std::string_view axis);

    // The device the player used last: keys, a gamepad, or the on-screen controls (NoteDevice).
    InputDevice lastDevice() const { return lastDevice_; }
    void NoteDevice(InputDevice device) { lastDevice_ = device; }
    // Grows whenever the bindings or the pattern change, so labels know when to refresh.
    int revision() const { return revision_; }

private:
    struct Held {
        std::string source;
        std::string axis;
        bool operator==(const Held&) const = default;
        bool operator<(const Held& o) const { return std::tie(source, axis) < std::tie(o.source, o.axis); }
    };
    using OverrideKey = std::pair<InputDevice, ControlAction>;

    void EnsureLoaded();
    const AxisLabel* LabelOf(std::string_view machine, std::string_view axis);
    void ReadSaved();
    void Rebuild();
    void SaveKey(const std::string& key, const std::string* value);
    std::string SwapLever(std::string_view axis) const;
    std::vector<ControlAction> DefaultActions() const;
    void Hold(const std::string& source, const std::string& axis, float value);
    bool HandedOver(const std::string& axis);
    void Press(const std::string& source);    // a key or button went down
    void Release(const std::string& source);  // let go: now, or after the frame a short tap is in

    Engine& engine_;
    bool defaultsSet_ = false;
    bool loaded_ = false;
    InputBindingTable defaults_;
    std::map<OverrideKey, std::vector<InputCode>> overrides_;
    LeverPattern pattern_ = LeverPattern::Iso;
    std::vector<AxisBinding> effective_;
    std::set<Held> held_;
    OnScreenTwins twins_;
    std::optional<InputDevice> capture_;
    std::optional<InputCode> captured_;
    InputDevice lastDevice_ = InputDevice::Keyboard;
    int revision_ = 0;
    std::set<std::string> fresh_;        // went down since the current frame began
    std::set<std::string> lateRelease_;  // short taps let go before their first frame: held for it
    std::set<std::string> dueRelease_;   // short taps whose frame is running: let go when the next begins
    std::set<std::string, std::less<>> handedOver_;
    uint64_t handedOverFrame_ = ~uint64_t{0};
};

const char* LeverPatternName(LeverPattern pattern);  // "ISO", "SAE"
// What each stick's forward/back works under the current pattern, for the settings screen and
// the help screen: "ISO: left stick Arm, right stick Boom". Empty without a leverSwap.
std::string LeverPatternHelp(ControlBindings& bindings);
// The inputs of one action on one device as players read them ("Up / W"), "-" when unbound.
std::string InputsText(ControlBindings& bindings, const ControlAction& action, InputDevice device);

}  // namespace gw
