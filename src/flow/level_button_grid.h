#pragma once
// Makes the level-selection buttons: one per level of the level scene (the length of its level
// manager's list, read from the scene file of the build), laid out in a grid, each bound to
// LevelSelection.btnSelectLevel with its number and given its open and locked pictures
// (`pictures`/levelN.png and levelN_locked.png, rendered from the level scene by
// python3 -m tools.gen.level_pictures). Runs at creation, so the selection sees the buttons before its
// first frame. On a screen taller than wide the grid takes `portraitColumns` (more rows, so it
// fits an upright phone) and re-flows whenever the orientation changes.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/result.h"

namespace gw {

template <class T>
class TypeBuilder;
class LevelSelection;

class LevelButtonGrid : public Component {
public:
    // Level data.
    Ref<LevelSelection> selection;
    Ref<SceneObject> grid;    // the buttons' parent
    Ref<SceneObject> button;  // the template of one button
    std::string number = "Badge/Number";  // the text in the button that shows the level's number
    std::string levelScene = "Level";
    std::string pictures = "levels";
    int columns = 5;
    glm::vec2 cell{220, 124};
    glm::vec2 spacing{24, 24};
    int portraitColumns = 0;  // 0: as `columns`

    // The length of the level manager's list in the scene `sceneName` of the build.
    static Result<int> CountLevels(Engine& engine, const std::string& sceneName);

    void Awake() override;
    void LateUpdate() override;
    static void Register(TypeBuilder<LevelButtonGrid>& t);

private:
    void MakeButton(int level);
    void LayOut(bool portrait);

    std::vector<Ref<SceneObject>> buttons_;
    bool laidOutPortrait_ = false;
};

}  // namespace gw
