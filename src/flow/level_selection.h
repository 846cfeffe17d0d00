#pragma once
// The level-selection panel: which levels are open (levels 1 to the saved unlock, or all in test
// mode), each button showing its open or locked picture; choosing one saves it and loads the scene
// "LoadingScene", which loads the level scene.
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class Button;

class LevelSelection : public Component {
public:
    static constexpr const char* kLoadingScene = "LoadingScene";

    // Level data. Entry j of each array belongs to level j + 1.
    Ref<SceneObject> pleaseWait;
    Ref<SceneObject> mainMenu;
    Ref<SceneObject> levelSelection;
    std::vector<Ref<Button>> levels;
    std::vector<Asset> unlocked;
    std::vector<Asset> locked;
    bool test = false;

    // Shows the system's activity indicator (large) until the next scene is active.
    static void startDialog();

    void PlaySound();
    void btnSelectLevel(int levelNum);
    void btn_back();

    void Start() override;
    static void Register(TypeBuilder<LevelSelection>& t);
};

}  // namespace gw
