/*
 * Builds the controls tab once and then only rewrites its texts. The constructor creates rows for
 * all the actions, and Refresh fills in values and shows one page of rows, finding elements by
 * path under the page. A click on an input cell sets the pending action and starts a capture in
 * ControlBindings; Update, called repeatedly, waits for it to end, rebinds and refreshes. Texts
 * stay blank and rows of all pages stay active until the first Refresh, so it has to run before
 * the tab is shown.
 */
#include "settings/controls_page.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"
#include "settings/touch_layout.h"
#include "settings/ui_factory.h"

namespace gw {

using namespace ui_factory;

namespace {

constexpr float kFirstRowY = -312;
constexpr float kRowStep = 40;
constexpr size_t kLongName = 22;  // characters that fit the name column at the row's size

std::string Join(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : separator) + p;
    return out;
}

}  // namespace

// The button callbacks capture `this`, so this object has to stay at its address for as long as
// the buttons can be clicked.
ControlsPage::ControlsPage(Engine& engine, SceneObject& window, std::function<void()> closeScreen,
                           std::function<void()> openScreen)
    : engine_(engine), close_(std::move(closeScreen)), open_(std::move(openScreen)) {
    SceneObject& page = Fill(window, "Controls", glm::vec4(0));
    page_ = page.ref();
    ControlBindings& bindings = engine_.System<ControlBindings>();

    SceneObject& levers = Panel(page, "Levers", {{0.5f, 1}, {0.5f, 1}, {0, -150}, {1000, 56}}, glm::vec4(0));
    Label(levers, "Name", "Excavator levers", {{0, 0.5f}, {0, 0.5f}, {0, 0}, {300, 56}}, 28, TextAnchor::MiddleLeft);
    LabelledButton(levers, "Value", "", {{0, 0.5f}, {0, 0.5f}, {300, 0}, {140, 52}}, [this] {
        ControlBindings& b = engine_.System<ControlBindings>();
        b.SetLeverPattern(b.leverPattern() == LeverPattern::Iso ? LeverPattern::Sae : LeverPattern::Iso);
        Refresh();
    });
    Label(levers, "Help", "", {{0, 0.5f}, {0, 0.5f}, {460, 0}, {540, 56}}, 22, TextAnchor::MiddleLeft);

    LabelledButton(page, "EditTouch", "Edit touch layout", {{0.5f, 1}, {0.5f, 1}, {-220, -215}, {400, 52}},
                   [this] { EditTouchLayout(); });
    LabelledButton(page, "Reset", "Reset controls", {{0.5f, 1}, {0.5f, 1}, {220, -215}, {400, 52}}, [this] {
        engine_.System<ControlBindings>().ResetToDefaults();
        Refresh();
    });

    SceneObject& header = Panel(page, "Header", {{0.5f, 1}, {0.5f, 1}, {0, -268}, {1040, 36}}, glm::vec4(0));
    Label(header, "Action", "Action", {{0, 0.5f}, {0, 0.5f}, {0, 0}, {300, 36}}, 22, TextAnchor::MiddleLeft);
    Label(header, "Keyboard", "Keyboard", {{0, 0.5f}, {0, 0.5f}, {300, 0}, {240, 36}}, 22);
    Label(header, "Gamepad", "Gamepad", {{0, 0.5f}, {0, 0.5f}, {550, 0}, {240, 36}}, 22);

    SceneObject& rows = Fill(page, "Rows", glm::vec4(0));
    actions_ = bindings.Actions();
    // Rows of different pages overlap: each is placed by its index within its page, and Refresh
    // activates just the current page's.
    for (size_t i = 0; i < actions_.size(); ++i) BuildRow(rows, actions_[i], static_cast<int>(i));

    LabelledButton(page, "Previous", "<", {{0.5f, 1}, {0.5f, 1}, {-120, -560}, {70, 36}}, [this] {
        if (pageIndex_ > 0) pageIndex_--;
        Refresh();
    });
    Label(page, "Page", "", {{0.5f, 1}, {0.5f, 1}, {0, -560}, {160, 36}}, 22);
    LabelledButton(page, "Next", ">", {{0.5f, 1}, {0.5f, 1}, {120, -560}, {70, 36}}, [this] {
        // Steps on only if the next page has a first row: with 14 actions, page index 1 passes (12
        // < 14) and index 2 stops (18 < 14 fails).
        if ((pageIndex_ + 1) * kRowsPerPage < static_cast<int>(actions_.size())) pageIndex_++;
        Refresh();
    });
}

void ControlsPage::BuildRow(SceneObject& rows, const ControlAction& action, int index) {
    // Index 7 gives 7 % 6 = 1, so y = -312 - 40 = -352, the second slot of its page.
    const float y = kFirstRowY - (index % kRowsPerPage) * kRowStep;
    // The action's id names the row, and Refresh looks it up as "Rows/" + id, so ids must be
    // distinct and both places must change together.
    SceneObject& row = Panel(rows, action.Id(), {{0.5f, 1}, {0.5f, 1}, {0, y}, {1040, 40}}, glm::vec4(0));
    ControlBindings& bindings = engine_.System<ControlBindings>();
    // An action that several machines name in their own words lists them all, in a smaller size.
    const std::string name = bindings.ActionNames(action);
    Label(row, "Name", name, {{0, 0.5f}, {0, 0.5f}, {0, 0}, {300, 40}}, name.size() > kLongName ? 16 : 22,
          TextAnchor::MiddleLeft);
    // The callback holds its own copy of the action, so it doesn't depend on the reference passed
    // in.
    LabelledButton(row, "Keyboard", "", {{0, 0.5f}, {0, 0.5f}, {300, 0}, {240, 38}},
                   [this, action] { StartCapture(action, InputDevice::Keyboard); }, 20);
    LabelledButton(row, "Gamepad", "", {{0, 0.5f}, {0, 0.5f}, {550, 0}, {240, 38}},
                   [this, action] { StartCapture(action, InputDevice::Gamepad); }, 20);
    Label(row, "Conflict", "", {{0, 0.5f}, {0, 0.5f}, {800, 0}, {240, 40}}, 16, TextAnchor::MiddleLeft, kWarning);
}

// The cell being captured shows a prompt in place of its inputs; action and device must both
// match, so the row's other cell keeps its text.
std::string ControlsPage::InputsText(const ControlAction& action, InputDevice device) {
    if (pending_ && pending_->first == action && pending_->second == device)
        return device == InputDevice::Keyboard ? "Press a key..." : "Press a button...";
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function.
    return gw::InputsText(engine_.System<ControlBindings>(), action, device);
}

std::string ControlsPage::ConflictText(const ControlAction& action) {
    ControlBindings& bindings = engine_.System<ControlBindings>();
    std::vector<std::string> others;
    for (const ControlAction& other : bindings.ConflictsOf(action)) {
        const std::string name = bindings.ActionName(other);
        // Different actions can share a display name; each name is listed once.
        if (std::find(others.begin(), others.end(), name) == others.end()) others.push_back(name);
    }
    return others.empty() ? "" : "also: " + Join(others, ", ");
}

void ControlsPage::SetText(const std::string& path, const std::string& text) {
    ui_factory::SetText(page_.get(), path, text);
}

void ControlsPage::Refresh() {
    SceneObject* page = page_.get();
    if (!page) return;
    ControlBindings& bindings = engine_.System<ControlBindings>();
    SetText("Levers/Value", LeverPatternName(bindings.leverPattern()));
    SetText("Levers/Help", LeverPatternHelp(bindings));
    if (SceneObject* edit = page->Find("EditTouch")) edit->SetActive(engine_.FindObjectOfType<TouchLayout>(true) != nullptr);
    // Rounds up: 13 actions give (13 + 5) / 6 = 3 pages, 12 give 2. With no actions the count is
    // still 1, which keeps the index below from turning negative.
    const int pages = std::max(1, static_cast<int>((actions_.size() + kRowsPerPage - 1) / kRowsPerPage));
    pageIndex_ = std::min(pageIndex_, pages - 1);
    SetText("Page", std::to_string(pageIndex_ + 1) + " / " + std::to_string(pages));
    for (size_t i = 0; i < actions_.size(); ++i) {
        const std::string id = actions_[i].Id();
        SceneObject* row = page->Find("Rows/" + id);
        if (!row) continue;
        row->SetActive(static_cast<int>(i) / kRowsPerPage == pageIndex_);
        SetText("Rows/" + id + "/Keyboard", InputsText(actions_[i], InputDevice::Keyboard));
        SetText("Rows/" + id + "/Gamepad", InputsText(actions_[i], InputDevice::Gamepad));
        SetText("Rows/" + id + "/Conflict", ConflictText(actions_[i]));
    }
}

void ControlsPage::StartCapture(const ControlAction& action, InputDevice device) {
    // There is one pending slot, so clicking another cell moves the prompt there, and the refresh
    // restores the earlier cell's inputs.
    pending_ = {action, device};
    engine_.System<ControlBindings>().BeginCapture(device);
    Refresh();
}

void ControlsPage::CancelCapture() {
    // Without a pending capture of this page, the bindings are left untouched.
    if (!pending_) return;
    pending_.reset();
    engine_.System<ControlBindings>().CancelCapture();
    Refresh();
}

void ControlsPage::Update() {
    if (!pending_) return;
    ControlBindings& bindings = engine_.System<ControlBindings>();
    if (bindings.capturing()) return;
    // Copied before the reset, which destroys the pending pair.
    const ControlAction action = pending_->first;
    pending_.reset();
    // A capture that ended without an input leaves the bindings as they were; the refresh still
    // removes the prompt.
    if (auto input = bindings.TakeCaptured()) bindings.Rebind(action, *input);
    Refresh();
}

void ControlsPage::EditTouchLayout() {
    TouchLayout* layout = engine_.FindObjectOfType<TouchLayout>(true);
    if (!layout) return;
    // The settings screen closes before editing begins, and the layout receives the callback that
    // reopens it.
    close_();
    layout->BeginEdit(open_);
}

}  // namespace gw
