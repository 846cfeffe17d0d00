#pragma once
// The main menu of the scene "MainMenu": its panels (menu, level selection, help, exit
// confirmation, rate-us), the click sound of every menu button, the visit count behind the rate-us
// prompt, and hiding the ad facade's banner and native ad on entry.
//
// Escape or a press of the bound "Back" action (Escape and a gamepad's Back button by default) steps
// back: out of help, level selection, the rate-us and exit panels to the menu, and from the menu to
// the exit panel. While a screen of `overlays` shows over the menu (the settings screen), the press is
// that screen's own.
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class AudioSource;

class MainMenuUI : public Component {
public:
    static constexpr int kEscape = 27;
    static constexpr const char* kBackAxis = "Back";
    // Every this many visits the counter logs "in rateus" and the rate-us panel shows.
    static constexpr int kRateUsEvery = 8;

    // Level data.
    Asset BtnClickClip;
    Ref<AudioSource> srcBtnClick;
    Ref<SceneObject> MainMenu;
    Ref<SceneObject> panelLevel;
    Ref<SceneObject> helpScreen;
    Ref<SceneObject> exit_Panel;
    Ref<SceneObject> rate_Us_Panel;
    std::vector<Ref<SceneObject>> overlays;  // screens over the menu; one shows while its "Panel" is active

    void PlaySound();
    void btn_Play();
    void btn_help();
    void btn_help_Back();
    void btn_More_Fun();
    void btn_rate_Now();
    void btn_rate_Later();
    void btn_Exit();
    void btn_Exit_Yes();
    void btn_Exit_No();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    static void Register(TypeBuilder<MainMenuUI>& t);

private:
    static bool IsActive(const Ref<SceneObject>& panel);
    static void Show(const Ref<SceneObject>& panel, bool active);
    void Back();
    bool OverlayShows() const;
    bool backWasDown_ = false;
    bool overlayShowed_ = false;  // at the end of the last frame
};

}  // namespace gw
