/*
 * Turns the level of an input axis into single presses and gives each press to the first taker:
 * the touch editor, the settings screen, then the level's panels. The returns keep one press from
 * stepping back twice.
 */
#include "settings/pause_hotkey.h"

#include "flow/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/input/input.h"
#include "settings/settings_screen.h"
#include "settings/touch_layout.h"

namespace gw {

void PauseHotkey::Register(TypeBuilder<PauseHotkey>& t) { t.Field("axis", &PauseHotkey::axis); }
GW_REGISTER_COMPONENT(PauseHotkey)

void PauseHotkey::Update() {
    const bool down = engine().System<Input>().GetAxis(axis) > 0.5f;
    // Only the change from up to down counts, so a held key acts once.
    const bool pressed = down && !wasDown_;
    wasDown_ = down;
    if (!pressed) return;
    for (TouchLayout* layout : engine().FindObjectsOfType<TouchLayout>(true))
        if (layout->editing()) {
            layout->EndEdit();
            return;
        }
    for (SettingsScreen* screen : engine().FindObjectsOfType<SettingsScreen>())
        if (screen->isOpen()) {
            screen->Close();
            return;
        }
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    SceneObject* pause = gm->pnPause.get();
    SceneObject* play = gm->pnGamePlay.get();
    // The pause panel is asked first and wins if both are active.
    if (pause && pause->activeSelf()) gm->btn_resume();
    else if (play && play->activeSelf()) gm->btn_pause();
}

}  // namespace gw
