/*
 * Drives the main menu by switching panels on and off. Start resets sound and time, counts the
 * visit and may open the rate-us panel; after that the button operations change panels, each with
 * a click sound. Update turns the back control into one Back call per press, and Back picks the
 * operation that closes the panel in front. LateUpdate remembers whether an overlay was showing,
 * which Update needs in the next frame.
 */
#include "flow/main_menu_ui.h"

#include "ads/orvel_sdk.h"
#include "flow/level_selection.h"
#include "flow/preferences.h"
#include "platform/audio/source.h"
#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/input/input.h"
#include "platform/services/app_services.h"

namespace gw {

void MainMenuUI::Register(TypeBuilder<MainMenuUI>& t) {
    t.Field("BtnClickClip", &MainMenuUI::BtnClickClip);
    t.Field("srcBtnClick", &MainMenuUI::srcBtnClick);
    t.Field("MainMenu", &MainMenuUI::MainMenu);
    t.Field("panelLevel", &MainMenuUI::panelLevel);
    t.Field("helpScreen", &MainMenuUI::helpScreen);
    t.Field("exit_Panel", &MainMenuUI::exit_Panel);
    t.Field("rate_Us_Panel", &MainMenuUI::rate_Us_Panel);
    t.Field("overlays", &MainMenuUI::overlays);
    t.Op("PlaySound", &MainMenuUI::PlaySound);
    t.Op("btn_Play", &MainMenuUI::btn_Play);
    t.Op("btn_help", &MainMenuUI::btn_help);
    t.Op("btn_help_Back", &MainMenuUI::btn_help_Back);
    t.Op("btn_More_Fun", &MainMenuUI::btn_More_Fun);
    t.Op("btn_rate_Now", &MainMenuUI::btn_rate_Now);
    t.Op("btn_rate_Later", &MainMenuUI::btn_rate_Later);
    t.Op("btn_Exit", &MainMenuUI::btn_Exit);
    t.Op("btn_Exit_Yes", &MainMenuUI::btn_Exit_Yes);
    t.Op("btn_Exit_No", &MainMenuUI::btn_Exit_No);
}
GW_REGISTER_COMPONENT(MainMenuUI)

bool MainMenuUI::IsActive(const Ref<SceneObject>& panel) { return panel && panel->activeSelf(); }

// Panels are optional level data, so a missing one is passed over.
void MainMenuUI::Show(const Ref<SceneObject>& panel, bool active) {
    if (panel) panel->SetActive(active);
}

void MainMenuUI::Start() {
    // The source is created here and, once made, replaces whatever the level data put in
    // srcBtnClick.
    if (auto* source = object().AddComponent<AudioSource>()) srcBtnClick = source->refAs<AudioSource>();
    Show(rate_Us_Panel, false);
    AppServices& app = engine().System<AppServices>();
    // Both settings live outside this scene's objects, so a pause made during play could otherwise
    // carry over into the menu.
    app.audioPaused = false;
    engine().time().timeScale = 1;

    auto prefs = Preferences::Instance();
    prefs->SetRateUs(prefs->RateUs() + 1);
    engine().log().Write(std::to_string(prefs->RateUs()));
    // The count goes up once per menu start and is kept in Preferences. If kRateUsEvery were 5,
    // starts 5, 10 and 15 would show the panel.
    if (prefs->RateUs() % kRateUsEvery == 0) {
        engine().log().Write("in rateus");
        // Nothing else asks for the rate-us panel: it comes up on the visits the counter marks.
        Show(MainMenu, false);
        Show(rate_Us_Panel, true);
    }

    // A menu started on its own (while working on it) has no facade; a built game always has one.
    if (OrvelSdk* sdk = OrvelSdk::Instance()) {
        sdk->HideNative();
        sdk->HideBanner();
    } else {
        engine().log().Write("main menu: no ad facade in this build");
    }
}

void MainMenuUI::Update() {
    const Input& input = engine().System<Input>();
    // Turns a held axis into a single press: readings of 0, 0.8, 1 and 0.2 in successive frames
    // give a press only at 0.8.
    const bool backDown = input.GetAxis(kBackAxis) > 0.5f;
    const bool backPressed = backDown && !backWasDown_;
    // Updated even while an overlay blocks Back; otherwise a control still held when the overlay
    // closes would count as a new press.
    backWasDown_ = backDown;
    // One step per press: a bound Escape is both a key-down and the axis going down. An overlay that
    // showed at the end of the last frame may have closed itself on this very press.
    if ((backPressed || input.GetKeyDown(kEscape)) && !overlayShowed_ && !OverlayShows()) Back();
}

// Taken after the frame's updates. If an overlay closes itself on Escape, OverlayShows may already
// be false in Update, but this flag is still true from the frame before, so that press doesn't
// also move the menu. The next press does.
void MainMenuUI::LateUpdate() { overlayShowed_ = OverlayShows(); }

// An overlay counts as showing by its "Panel" child and not by its own state, so the overlay
// object may stay active while its panel is hidden.
bool MainMenuUI::OverlayShows() const {
    for (const Ref<SceneObject>& o : overlays)
        if (SceneObject* panel = o ? o->Find("Panel") : nullptr; panel && panel->activeInHierarchy()) return true;
    return false;
}

// The order decides which panel closes when several are active: the exit question comes first, as
// it opens on top of the others. With none active, Back opens the exit question, and a second
// press answers it with No.
void MainMenuUI::Back() {
    if (IsActive(exit_Panel)) btn_Exit_No();
    else if (IsActive(rate_Us_Panel)) btn_rate_Later();
    else if (IsActive(helpScreen)) btn_help_Back();
    else if (IsActive(panelLevel)) {
        // The selection panel closes itself through its own references when it is enabled;
        // otherwise the menu does the same steps with its own.
        if (auto* selection = engine().FindObjectOfType<LevelSelection>(); selection && selection->isActiveAndEnabled())
            selection->btn_back();
        else {
            PlaySound();
            Show(panelLevel, false);
            Show(MainMenu, true);
        }
    } else btn_Exit();
}

void MainMenuUI::PlaySound() {
    AudioSource* source = srcBtnClick.get();
    if (!source) return;
    // The clip is set on every play because the source is created without one.
    source->clip = BtnClickClip;
    source->Play();
}

void MainMenuUI::btn_Play() {
    PlaySound();
    Show(MainMenu, false);
    Show(panelLevel, true);
}

void MainMenuUI::btn_help() {
    PlaySound();
    Show(MainMenu, false);
    Show(helpScreen, true);
}

void MainMenuUI::btn_help_Back() {
    PlaySound();
    Show(MainMenu, true);
    Show(helpScreen, false);
}

void MainMenuUI::btn_More_Fun() {
    PlaySound();
    // The address comes from the ad facade, so without one the button only clicks.
    if (OrvelSdk* sdk = OrvelSdk::Instance()) engine().System<AppServices>().OpenURL(sdk->MoreFunURL());
}

// The panel closes whether or not a page could be opened. Neither answer changes the visit
// counter, so the panel returns at the next multiple.
void MainMenuUI::btn_rate_Now() {
    PlaySound();
    if (OrvelSdk* sdk = OrvelSdk::Instance()) engine().System<AppServices>().OpenURL(sdk->RateUsURL());
    Show(rate_Us_Panel, false);
    Show(MainMenu, true);
}

void MainMenuUI::btn_rate_Later() {
    PlaySound();
    Show(MainMenu, true);
    Show(rate_Us_Panel, false);
}

// The panel behind stays active, so the exit question lies over it.
void MainMenuUI::btn_Exit() {
    PlaySound();
    Show(exit_Panel, true);
}

void MainMenuUI::btn_Exit_Yes() {
    PlaySound();
    engine().System<AppServices>().Quit();
}

// Shows the main menu as well, which changes nothing if it was still active under the question.
void MainMenuUI::btn_Exit_No() {
    PlaySound();
    Show(exit_Panel, false);
    Show(MainMenu, true);
}

}  // namespace gw
