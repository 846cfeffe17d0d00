/*
 * Runs a small ad demo screen: its button handlers pass requests to the ad facade, count clicks
 * and switch a panel on and off, while Escape and a reload button share one path that loads the
 * current scene again. Each handler that needs the facade asks for it anew and skips only the ad
 * call when there is none, so the rest of its work still happens.
 */
#include "ads/sample.h"

#include "ads/orvel_sdk.h"
#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/input/input.h"
#include "platform/net/analytics.h"
#include "platform/services/scene_manager.h"
#include "platform/ui/text.h"

namespace gw {

namespace {
constexpr int kEscapeKey = 27;
constexpr int kMale = 0;
}  // namespace

void Sample::Register(TypeBuilder<Sample>& t) {
    t.Field("text", &Sample::text);
    t.Field("pnDone", &Sample::pnDone);
    t.Op("ButtonClick", &Sample::ButtonClick);
    t.Op("resetDone", &Sample::resetDone);
    t.Op("btnReward", &Sample::btnReward);
    t.Op("btnShowNative", &Sample::btnShowNative);
    t.Op("btnHideNative", &Sample::btnHideNative);
    t.Op("btnReloadScene", &Sample::btnReloadScene);
}
GW_REGISTER_COMPONENT(Sample)

void Sample::Start() {
    engine().System<Analytics>().LogEvent("Main Menu");
    if (OrvelSdk* sdk = OrvelSdk::Instance()) sdk->SetGenderAge(kMale, 28);
}

void Sample::Update() {
    if (!engine().System<Input>().GetKeyDown(kEscapeKey)) return;
    engine().log().Write("Reloading Level");
    ReloadScene();
}

void Sample::ButtonClick() {
    if (OrvelSdk* sdk = OrvelSdk::Instance()) sdk->ShowSequence(0);
    // The text takes the count before the increment and the event below takes it after: with
    // counter at 4, the text reads "4 Button Clicked " and the event "Level : 5".
    if (Text* t = text.get()) t->text = std::to_string(counter) + " Button Clicked ";
    ++counter;
    if (SceneObject* done = pnDone.get()) done->SetActive(true);
    engine().System<Analytics>().LogEvent("Level : " + std::to_string(counter));
}

void Sample::resetDone() {
    if (SceneObject* done = pnDone.get()) done->SetActive(false);
}

void Sample::btnReward() {
    engine().log().Write("rewarded video");
    if (OrvelSdk* sdk = OrvelSdk::Instance()) sdk->ShowSequence(1);
}

void Sample::btnShowNative() {
    if (OrvelSdk* sdk = OrvelSdk::Instance()) sdk->ShowNative();
}

void Sample::btnHideNative() {
    if (OrvelSdk* sdk = OrvelSdk::Instance()) sdk->HideNative();
}

void Sample::btnReloadScene() { ReloadScene(); }

// Reloads by the active scene's own build index; with no active scene it does nothing.
void Sample::ReloadScene() {
    // A refusal is logged.
    if (Scene* s = engine().activeScene()) (void)engine().System<SceneManager>().LoadScene(s->buildIndex);
}

}  // namespace gw
