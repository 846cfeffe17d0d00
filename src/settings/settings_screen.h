#pragma once
// The settings screen, reachable from the pause panel and the main menu: sound and music volume,
// shadows, resolution scale and frame-rate cap, and the controls (lever pattern, rebinding, touch
// layout). Put it on a root object with a Canvas (above the game's panels); it builds its own UI
// as children at creation, hidden until Open. Every change is saved in the settings store and applied at once.
//
// Element paths from the screen's object: Panel/Window/Tabs/{Sound,Graphics,Controls},
// Panel/Window/Sound/{SoundVolume,MusicVolume}/{Less,Value,More},
// Panel/Window/Graphics/{Shadows,Resolution,FrameRate}/Value (the rows of option_rows.cpp),
// Panel/Window/Back, and the controls page's own (controls_page.h).
#include <memory>
#include <string>

#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;
class ControlsPage;
class Text;
struct OptionRow;

class SettingsScreen : public Component {
public:
    static void Register(TypeBuilder<SettingsScreen>& t);
    SettingsScreen();
    ~SettingsScreen() override;

    void Open();
    void Close();
    bool isOpen() const;
    void ShowTab(std::string tab);  // "Sound", "Graphics" or "Controls"

    void Awake() override;
    void Update() override;

private:
    void Build();
    void BuildRow(SceneObject& page, const OptionRow& row, float y);
    void Step(const OptionRow& row, int direction);
    void Refresh();

    Ref<SceneObject> panel_;
    Ref<SceneObject> window_;
    std::unique_ptr<ControlsPage> controls_;
    std::string tab_ = "Sound";
};

}  // namespace gw
