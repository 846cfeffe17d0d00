/*
 * Builds the settings window in code and keeps a working copy of the options behind it. Awake
 * reads and applies the stored options, builds the widgets and fills them in; the panel stays
 * hidden until Open. A click on an option changes the copy and ends in Changed, which stores it,
 * applies it and redraws. Refresh finds the widgets by path, so their names in the Build functions
 * and its paths must agree. The controls tab is left to ControlsPage, which this screen refreshes,
 * updates and cancels.
 */
#include "settings/settings_screen.h"

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/services/settings.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "settings/controls_page.h"
#include "settings/ui_factory.h"

namespace gw {

using namespace ui_factory;

namespace {

// Each name serves as the button's name and label, as the name of the page object under the window
// and as the value of `tab_`. Renaming one here means renaming its page too.
constexpr const char* kTabs[] = {"Sound", "Graphics", "Controls"};
constexpr int kVolumeStep = 10;

}  // namespace

void SettingsScreen::Register(TypeBuilder<SettingsScreen>& t) {
    t.Op("Open", &SettingsScreen::Open);
    t.Op("Close", &SettingsScreen::Close);
    t.Op("ShowTab", &SettingsScreen::ShowTab);
}
GW_REGISTER_COMPONENT(SettingsScreen)

SettingsScreen::SettingsScreen() = default;
// Defined here, where ControlsPage is a complete type, as deleting the object made by
// std::make_unique requires.
SettingsScreen::~SettingsScreen() = default;

void SettingsScreen::Awake() {
    options_ = GameOptions::Read(Settings(engine()));
    options_.Apply(engine());
    Build();
    Refresh();
}

void SettingsScreen::Build() {
    SceneObject& panel = Fill(object(), "Panel", {0, 0, 0, 0.55f});
    panel_ = panel.ref();
    SceneObject& window = Panel(panel, "Window", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1100, 680}}, kPaper);
    window_ = window.ref();
    Label(window, "Title", "Settings", {{0.5f, 1}, {0.5f, 1}, {0, -12}, {600, 60}}, 44);
    SceneObject& tabs = Panel(window, "Tabs", {{0.5f, 1}, {0.5f, 1}, {0, -80}, {900, 56}}, glm::vec4(0));
    // The buttons sit at -300, 0 and 300; at 280 wide that leaves gaps of 20.
    float x = -300;
    for (const char* tab : kTabs) {
        const std::string name = tab;
        LabelledButton(tabs, name, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {280, 52}}, [this, name] { ShowTab(name); });
        x += 300;
    }
    BuildSound(window);
    BuildGraphics(window);
    // The touch-layout editor calls back after the screen may be gone: reach it through its object.
    Ref<SceneObject> self = object().ref();
    auto reopen = [self] {
        if (SceneObject* o = self.get())
            if (auto* screen = o->GetComponent<SettingsScreen>()) screen->Open();
    };
    controls_ = std::make_unique<ControlsPage>(engine(), window, [this] { Close(); }, reopen);
    LabelledButton(window, "Back", "Back", {{0.5f, 0}, {0.5f, 0}, {0, 18}, {260, 60}}, [this] { Close(); }, 30);
    // Hidden only after everything is built; Open shows it again.
    panel.SetActive(false);
}

// `field` points to the option that the row edits, so one function serves both volumes. The value
// label starts empty and is filled by Refresh.
void SettingsScreen::Stepper(SceneObject& page, const std::string& name, const std::string& label, float y,
                             int GameOptions::*field) {
    SceneObject& row = Panel(page, name, {{0.5f, 1}, {0.5f, 1}, {0, y}, {900, 60}}, glm::vec4(0));
    Label(row, "Name", label, {{0, 0.5f}, {0, 0.5f}, {0, 0}, {420, 60}}, 30, TextAnchor::MiddleLeft);
    auto step = [this, field](int by) {
        // Held within 0 to 100, the range that Read accepts: 95 plus a step of 10 becomes 100, and
        // the next step down gives 90.
        options_.*field = std::clamp(options_.*field + by, 0, 100);
        Changed();
    };
    // Both buttons hold their own copy of `step`, which is local to this function.
    LabelledButton(row, "Less", "-", {{1, 0.5f}, {1, 0.5f}, {-330, 0}, {70, 56}}, [step] { step(-kVolumeStep); }, 36);
    Label(row, "Value", "", {{1, 0.5f}, {1, 0.5f}, {-180, 0}, {160, 56}}, 30);
    LabelledButton(row, "More", "+", {{1, 0.5f}, {1, 0.5f}, {-40, 0}, {70, 56}}, [step] { step(kVolumeStep); }, 36);
}

// A row with one button that shows the current value; each click calls `next`, which picks the
// following value and ends in Changed.
void SettingsScreen::Cycle(SceneObject& page, const std::string& name, const std::string& label, float y,
                           void (SettingsScreen::*next)()) {
    SceneObject& row = Panel(page, name, {{0.5f, 1}, {0.5f, 1}, {0, y}, {900, 60}}, glm::vec4(0));
    Label(row, "Name", label, {{0, 0.5f}, {0, 0.5f}, {0, 0}, {420, 60}}, 30, TextAnchor::MiddleLeft);
    LabelledButton(row, "Value", "", {{1, 0.5f}, {1, 0.5f}, {-150, 0}, {300, 56}}, [this, next] { (this->*next)(); });
}

void SettingsScreen::BuildSound(SceneObject& window) {
    SceneObject& page = Fill(window, "Sound", glm::vec4(0));
    Stepper(page, "SoundVolume", "Sound volume", -170, &GameOptions::soundVolume);
    Stepper(page, "MusicVolume", "Music volume", -240, &GameOptions::musicVolume);
}

void SettingsScreen::BuildGraphics(SceneObject& window) {
    SceneObject& page = Fill(window, "Graphics", glm::vec4(0));
    Cycle(page, "Shadows", "Shadows", -170, &SettingsScreen::NextShadowQuality);
    Cycle(page, "Resolution", "Resolution scale", -240, &SettingsScreen::NextResolutionScale);
    Cycle(page, "FrameRate", "Frame rate cap", -310, &SettingsScreen::NextFrameRateCap);
}

void SettingsScreen::NextShadowQuality() {
    // Goes 0, 1, 2 and back to 0.
    options_.shadowQuality = (options_.shadowQuality + 1) % 3;
    Changed();
}

void SettingsScreen::NextResolutionScale() {
    // Goes 100, 75, 50 and back to 100. Comparing by size also brings a stored value between the
    // steps back onto them: 80 goes to 75, and 60 to 50.
    options_.resolutionScale = options_.resolutionScale > 75 ? 75 : options_.resolutionScale > 50 ? 50 : 100;
    Changed();
}

void SettingsScreen::NextFrameRateCap() {
    // Goes 30, 60, 0 (unlimited) and back to 30.
    options_.frameRateCap = options_.frameRateCap == 30 ? 60 : options_.frameRateCap == 60 ? 0 : 30;
    Changed();
}

// Both Write and Apply are needed: Apply sets the volumes and the frame-rate cap, while shadow
// quality and resolution scale take effect through the store.
void SettingsScreen::Changed() {
    options_.Write(engine());
    options_.Apply(engine());
    Refresh();
}

void SettingsScreen::SetValue(const std::string& path, const std::string& text) {
    ui_factory::SetText(window_.get(), path, text);
}

// Redraws from `options_` and `tab_` alone, so callers change those first. It also refreshes the
// controls page, even when another tab is shown.
void SettingsScreen::Refresh() {
    SetValue("Sound/SoundVolume/Value", std::to_string(options_.soundVolume) + "%");
    SetValue("Sound/MusicVolume/Value", std::to_string(options_.musicVolume) + "%");
    SetValue("Graphics/Shadows/Value", ShadowQualityName(options_.shadowQuality));
    SetValue("Graphics/Resolution/Value", std::to_string(options_.resolutionScale) + "%");
    SetValue("Graphics/FrameRate/Value", FrameRateCapName(options_.frameRateCap));
    if (SceneObject* window = window_.get())
        for (const char* tab : kTabs) {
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
    // Reads the store again, so the screen shows what is stored now and not the copy from its last
    // use.
    options_ = GameOptions::Read(Settings(engine()));
    if (SceneObject* p = panel_.get()) p->SetActive(true);
    Refresh();
}

void SettingsScreen::Close() {
    // A capture must not outlive the screen: Update stops passing calls to the page once the panel
    // is hidden, so the answer would wait there until the next opening.
    if (controls_) controls_->CancelCapture();
    if (SceneObject* p = panel_.get()) p->SetActive(false);
}

bool SettingsScreen::isOpen() const {
    SceneObject* p = panel_.get();
    return p && p->activeSelf();
}

// The name is not checked: one that is not in kTabs hides every page and leaves no tab button
// marked as open.
void SettingsScreen::ShowTab(std::string tab) {
    tab_ = std::move(tab);
    Refresh();
}

void SettingsScreen::Update() {
    // Drives a running key capture, which is the only thing on the screen that needs a call each
    // frame.
    if (isOpen() && controls_) controls_->Update();
}

}  // namespace gw
