#include "ads/orvel_privacy_policy_controller.h"

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/services/app_services.h"
#include "platform/services/scene_manager.h"
#include "platform/services/settings.h"
#include "platform/services/settings_store.h"

namespace gw {

void OrvelPrivacyPolicyController::Register(TypeBuilder<OrvelPrivacyPolicyController>& t) {
    t.Field("policyHost", &OrvelPrivacyPolicyController::policyHost);
    t.Op("OnClickQuitButton", &OrvelPrivacyPolicyController::OnClickQuitButton);
    t.Op("OnClickContinueButton", &OrvelPrivacyPolicyController::OnClickContinueButton);
    t.Op("OnClickPrivayButton", &OrvelPrivacyPolicyController::OnClickPrivayButton);
}
GW_REGISTER_COMPONENT(OrvelPrivacyPolicyController)

void OrvelPrivacyPolicyController::Start() {
    if (Settings(engine()).GetInt(kAgreedKey, 0) != 1) return;  // the screen waits for a button
    object().SetActive(false);
    LoadNextScene();
}

void OrvelPrivacyPolicyController::LoadNextScene() {
    SceneManager& scenes = engine().System<SceneManager>();
    const Scene* here = object().scene();
    const int next = (here ? here->buildIndex : -1) + 1;
    (void)scenes.LoadScene(next);  // past the end of the build: refused and logged
}

void OrvelPrivacyPolicyController::OnClickContinueButton() {
    // On disk before anything else happens: a player who closes the game during the splash has agreed.
    Settings(engine()).SetInt(kAgreedKey, 1);
    SaveSettings(engine());
    LoadNextScene();
}

void OrvelPrivacyPolicyController::OnClickPrivayButton() {
    engine().System<AppServices>().OpenURL(PrivacyPolicyLink());
}

void OrvelPrivacyPolicyController::OnClickQuitButton() { engine().System<AppServices>().Quit(); }

}  // namespace gw
