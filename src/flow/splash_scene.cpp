/*
 * Starts the level selection's dialog, then loads the menu scene from a sequence, so the wait does
 * not block the frame.
 */
#include "flow/splash_scene.h"

#include "flow/level_selection.h"
#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/services/scene_manager.h"

namespace gw {

void SplashScene::Register(TypeBuilder<SplashScene>& t) { t.Op("lateStart", &SplashScene::lateStart); }
GW_REGISTER_COMPONENT(SplashScene)

void SplashScene::Start() {
    // Called before the sequence starts, so the dialog precedes the wait.
    LevelSelection::startDialog();
    StartSequence(lateStart());
}

Sequence SplashScene::lateStart() {
    co_await Wait(kSeconds);
    (void)engine().System<SceneManager>().LoadScene("MainMenu");  // a refusal is logged
}

}  // namespace gw
