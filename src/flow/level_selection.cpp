/*
 * Opens or locks the level buttons at start and carries the player's choice to the next scene.
 * Start compares each button's place with the saved unlock; a click reaches btnSelectLevel, which
 * stores the level in Preferences and loads the loading scene. The button and picture lists must
 * be filled before Start runs.
 */
#include "flow/level_selection.h"

#include "flow/main_menu_ui.h"
#include "flow/preferences.h"
#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/services/app_services.h"
#include "platform/services/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace gw {

void LevelSelection::Register(TypeBuilder<LevelSelection>& t) {
    t.Field("pleaseWait", &LevelSelection::pleaseWait);
    t.Field("mainMenu", &LevelSelection::mainMenu);
    t.Field("levelSelection", &LevelSelection::levelSelection);
    t.Field("levels", &LevelSelection::levels);
    t.Field("unlocked", &LevelSelection::unlocked);
    t.Field("locked", &LevelSelection::locked);
    t.Field("test", &LevelSelection::test);
    t.Op("PlaySound", &LevelSelection::PlaySound);
    t.Op("btnSelectLevel", &LevelSelection::btnSelectLevel);
    t.Op("btn_back", &LevelSelection::btn_back);
}
GW_REGISTER_COMPONENT(LevelSelection)

void LevelSelection::startDialog() {
    if (Engine* e = Engine::Current()) e->System<AppServices>().ShowActivityIndicator();
}

void LevelSelection::Start() {
    // The time scale belongs to the engine, so a value set elsewhere, such as by KeyPressPaused,
    // is put back here.
    engine().time().timeScale = 1;
    if (pleaseWait) pleaseWait->SetActive(false);
    const int count = static_cast<int>(levels.size());
    const int open = test ? count : Preferences::Instance()->LevelUnlock();
    // The first button, level 1, stays as the level's author set it: it is always open.
    for (int j = 1; j < count; ++j) {
        Button* button = levels[j].get();
        if (!button) continue;
        // Entry j is level j + 1, so with an unlock of 3, entries 1 and 2 (levels 2 and 3) are
        // open and entry 3 (level 4) is locked.
        const bool isOpen = j <= open - 1;
        button->interactable = isOpen;
        const std::vector<Asset>& pictures = isOpen ? unlocked : locked;
        // A picture list may be shorter than the button list; a button beyond its end keeps the
        // sprite it has.
        if (Image* image = button->GetComponent<Image>(); image && j < static_cast<int>(pictures.size()))
            image->sprite = pictures[j];
    }
}

// The click sound belongs to the main menu, so without a MainMenuUI to find this stays silent.
void LevelSelection::PlaySound() {
    if (MainMenuUI* menu = engine().FindObjectOfType<MainMenuUI>()) menu->PlaySound();
}

void LevelSelection::btnSelectLevel(int levelNum) {
    PlaySound();
    startDialog();
    if (pleaseWait) pleaseWait->SetActive(true);
    // Saved before the scene changes, because LevelManager reads the level from Preferences when
    // the level scene starts.
    Preferences::Instance()->SetLevel(levelNum);
    (void)engine().System<SceneManager>().LoadScene(kLoadingScene);  // a refusal is logged
}

void LevelSelection::btn_back() {
    PlaySound();
    if (mainMenu) mainMenu->SetActive(true);
    if (levelSelection) levelSelection->SetActive(false);
}

}  // namespace gw
