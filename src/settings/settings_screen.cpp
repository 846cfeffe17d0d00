/*
 * Builds the settings window from the option rows and keeps it in step with the settings store.
 * Awake applies the stored options, builds the elements hidden and fills them in. From then on a
 * click runs Step, which reads the store, works out the next value, writes, saves, applies and
 * redraws. The screen holds no copy of an option's value: Refresh reads them from the store again,
 * and tab_ alone decides which page shows. Key binding and the touch layout are left to
 * ControlsPage, which is updated only while the panel is open.
 */
#include "settings/settings_screen.h"

#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/services/settings.h"
#include "platform/ui/image.h"
#include "platform/ui/portrait_placement.h"
#include "platform/ui/text.h"
#include "settings/controls_page.h"
#include "settings/game_options.h"
#include "settings/option_rows.h"
#include "settings/ui_factory.h"

namespace gw {

using namespace ui_factory;

namespace {

// Each name serves as the tab button's element name and label and as the name of its page under
// the window. The first two must equal the `tab` text of the option rows, or those rows are not
// built.
constexpr const char* kTabs[] = {"Sound", "Graphics", "Controls"};
// The option rows of a tab, from the top of the window down.
constexpr float kFirstOptionRowY = -170;
constexpr float kOptionRowSpacing = 70;

}  // namespace

void SettingsScreen::Register(TypeBuilder<SettingsScreen>& t) {
    t.Op("Open", &SettingsScreen::Open);
    t.Op("Close", &SettingsScreen::Close);
    t.Op("ShowTab", &SettingsScreen::ShowTab);
}
GW_REGISTER_COMPONENT(SettingsScreen)

SettingsScreen::SettingsScreen() = default;
// Defined here, where ControlsPage is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
SettingsScreen::~SettingsScreen() = default;

// Build comes before Refresh, which finds the elements to fill by their paths below window_.
void SettingsScreen::Awake() {
    ApplyStoredOptions(engine());
    Build();
    Refresh();
}

void SettingsScreen::Build() {
    // Opaque: whatever lies behind (menu labels, the paused level) would read through the rows.
    SceneObject& panel = Fill(object(), "Panel", {0.03f, 0.04f, 0.06f, 1});
    panel_ = panel.ref();
    SceneObject& window = Panel(panel, "Window", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1100, 680}}, kPaper);
    window_ = window.ref();
    // Upright, the window keeps its width (the rows are laid out across it) and takes the height.
    window.AddComponent<PortraitPlacement>()->size = {1100, 1880};
    Label(window, "Title", "Settings", {{0.5f, 1}, {0.5f, 1}, {0, -12}, {600, 60}}, 44);
    SceneObject& tabs = Panel(window, "Tabs", {{0.5f, 1}, {0.5f, 1}, {0, -80}, {900, 56}}, glm::vec4(0));
    // Centres at -300, 0 and 300 with buttons 280 wide leave gaps of 20.
    float x = -300;
    for (const char* tab : kTabs) {
        const std::string name = tab;
        LabelledButton(tabs, name, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {280, 52}}, [this, name] { ShowTab(name); });
        x += 300;
    }
    for (const char* tab : kTabs) {
        SceneObject* page = nullptr;
        float y = kFirstOptionRowY;
        for (const OptionRow& row : OptionRows()) {
            // The string_view makes this compare the characters; two const char* would compare
            // addresses.
            if (row.tab != std::string_view(tab)) continue;
            // The page is made at its first row, so a tab without option rows, such as "Controls",
            // gets none from this loop. The three graphics rows land at y -170, -240 and -310.
            if (!page) page = &Fill(window, tab, glm::vec4(0));
            BuildRow(*page, row, y);
            y -= kOptionRowSpacing;
        }
    }
    // The touch-layout editor calls back after the screen may be gone: reach it through its object.
    Ref<SceneObject> self = object().ref();
    auto reopen = [self] {
        if (SceneObject* o = self.get())
            if (auto* screen = o->GetComponent<SettingsScreen>()) screen->Open();
    };
    controls_ = std::make_unique<ControlsPage>(engine(), window, [this] { Close(); }, reopen);
    LabelledButton(window, "Back", "Back", {{0.5f, 0}, {0.5f, 0}, {0, 18}, {260, 60}}, [this] { Close(); }, 30);
    panel.SetActive(false);
}

void SettingsScreen::BuildRow(SceneObject& page, const OptionRow& row, float y) {
    SceneObject& line = Panel(page, row.name, {{0.5f, 1}, {0.5f, 1}, {0, y}, {900, 60}}, glm::vec4(0));
    Label(line, "Name", row.label, {{0, 0.5f}, {0, 0.5f}, {0, 0}, {420, 60}}, 30, TextAnchor::MiddleLeft);
    const OptionRow* r = &row;  // the rows are a static table
    if (row.control == RowControl::Cycle) {
        // The button is named "Value" like the stepper's label below, so Refresh can use one path
        // for both kinds of row. Its text stays empty until Refresh sets it.
        LabelledButton(line, "Value", "", {{1, 0.5f}, {1, 0.5f}, {-150, 0}, {300, 56}}, [this, r] { Step(*r, 1); });
        return;
    }
    LabelledButton(line, "Less", "-", {{1, 0.5f}, {1, 0.5f}, {-330, 0}, {70, 56}}, [this, r] { Step(*r, -1); }, 36);
    Label(line, "Value", "", {{1, 0.5f}, {1, 0.5f}, {-180, 0}, {160, 56}}, 30);
    LabelledButton(line, "More", "+", {{1, 0.5f}, {1, 0.5f}, {-40, 0}, {70, 56}}, [this, r] { Step(*r, 1); }, 36);
}

void SettingsScreen::Step(const OptionRow& row, int direction) {
    SettingsStore& store = Settings(engine());
    const int value = NextValue(row, row.option->Read(store), direction);
    // Every option of the screen is written on each change, so the file holds the whole set.
    for (const OptionRow& other : OptionRows()) other.option->Write(store, other.option->Read(store));
    row.option->Write(store, value);
    // A failed save is only logged; the new value is still applied and shown from the store.
    if (Status s = store.Save(); !s) engine().log().Write("settings not saved: " + s.error());
    ApplyStoredOptions(engine());
    Refresh();
}

void SettingsScreen::Refresh() {
    const SettingsStore& store = Settings(engine());
    for (const OptionRow& row : OptionRows())
        SetText(window_.get(), std::string(row.tab) + "/" + row.name + "/Value", row.format(row.option->Read(store)));
    if (SceneObject* window = window_.get())
        for (const char* tab : kTabs) {
            // A page is visible only when its name equals tab_, so at most one shows at a time.
            const bool shown = tab_ == tab;
            if (SceneObject* page = window->Find(tab)) page->SetActive(shown);
            // The open tab is drawn dark with light lettering, the others as buttons.
            if (SceneObject* button = window->Find(std::string("Tabs/") + tab)) {
                if (auto* image = button->GetComponent<Image>()) image->color = shown ? kInk : kAccent;
                if (Text* label = ButtonLabel(*button)) label->color = shown ? kPaper : kInk;
            }
        }
    if (controls_) controls_->Refresh();
}

void SettingsScreen::Open() {
    if (SceneObject* p = panel_.get()) p->SetActive(true);
    Refresh();
}

// The capture is cancelled before the panel is hidden, because Update stops driving the controls
// page once isOpen is false.
void SettingsScreen::Close() {
    if (controls_) controls_->CancelCapture();
    if (SceneObject* p = panel_.get()) p->SetActive(false);
}

// Reads the panel's own active flag; before Build, or once the panel is gone, the screen counts as
// closed.
bool SettingsScreen::isOpen() const {
    SceneObject* p = panel_.get();
    return p && p->activeSelf();
}

// The name must match an entry of kTabs exactly, case included; with another name Refresh hides
// all the pages.
void SettingsScreen::ShowTab(std::string tab) {
    tab_ = std::move(tab);
    Refresh();
}

void SettingsScreen::Update() {
    if (isOpen() && controls_) controls_->Update();
}

}  // namespace gw
