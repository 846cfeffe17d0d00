/*
 * Chooses the level when the scene starts, from the test setting or the saved preference, and
 * switches on that level's group. Awake publishes `instance`.
 */
#include "flow/level_manager.h"

#include "flow/preferences.h"
#include "platform/core/engine.h"
#include "platform/core/type_builder.h"

namespace gw {

Ref<LevelManager> LevelManager::instance;

void LevelManager::Register(TypeBuilder<LevelManager>& t) {
    t.Field("Levels", &LevelManager::Levels);
    t.Field("curLevel", &LevelManager::curLevel);
    t.Field("testLevel", &LevelManager::testLevel);
    t.Field("testLevelNum", &LevelManager::testLevelNum);
}
GW_REGISTER_COMPONENT(LevelManager)

void LevelManager::Awake() { instance = refAs<LevelManager>(); }

void LevelManager::Start() {
    // Test mode also overwrites the saved level, so other readers of Preferences agree with
    // curLevel.
    if (testLevel) {
        curLevel = testLevelNum;
        Preferences::Instance()->SetLevel(testLevelNum);
    } else {
        // With 10 groups, a saved 10 switches on entry 9, while 0 or 11 switches on none.
        curLevel = Preferences::Instance()->Level();
    }
    // A saved level outside the list activates nothing rather than reading past its end.
    if (curLevel >= 1 && curLevel <= static_cast<int>(Levels.size()))
        if (SceneObject* group = Levels[curLevel - 1].get()) group->SetActive(true);
    engine().log().Write("level " + std::to_string(Preferences::Instance()->Level()));
}

}  // namespace gw
