/*
 * Runs the level's screens: pause, game over, level complete, the mission statement and the
 * progress bar, along with the ads shown between them. Gameplay code and UI buttons reach it
 * through the operations bound in Register or through the static instance. The two end-of-level
 * paths share isOver and isCompleted, and whichever end comes first decides the panel. Scene
 * changes go through LeaveFor, and the level numbers that outlive the scene are in Preferences.
 * The panels and the images are optional references, tested before use.
 */
#include "flow/game_manager.h"

#include <cmath>

#include "ads/orvel_sdk.h"
#include "flow/level_manager.h"
#include "flow/preferences.h"
#include "flow/level_replay.h"
#include "platform/core/engine.h"
#include "platform/render/hud_marker.h"
#include "platform/services/scene_manager.h"
#include "platform/core/type_builder.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/animation/ui_tweens.h"
#include "platform/services/app_services.h"

namespace gw {

Ref<GameManager> GameManager::instance;

void GameManager::Register(TypeBuilder<GameManager>& t) {
    t.Field("pnLevelComplete", &GameManager::pnLevelComplete);
    t.Field("pnGamePlay", &GameManager::pnGamePlay);
    t.Field("pnGameOver", &GameManager::pnGameOver);
    t.Field("pnPause", &GameManager::pnPause);
    t.Field("nextButton", &GameManager::nextButton);
    t.Field("allLevelsDone", &GameManager::allLevelsDone);
    t.Field("pnPleaseWait", &GameManager::pnPleaseWait);
    t.Field("blackscreen", &GameManager::blackscreen);
    t.Field("pnMission", &GameManager::pnMission);
    t.Field("txtMission", &GameManager::txtMission);
    t.Field("percentage_fill", &GameManager::percentage_fill);
    t.Field("percentage_text", &GameManager::percentage_text);
    t.Field("isCompleted", &GameManager::isCompleted);
    t.Field("isOver", &GameManager::isOver);
    t.Field("str", &GameManager::str);
    t.Op("SetStatement", &GameManager::SetStatement);
    t.Op("ShowMissionStatement", &GameManager::ShowMissionStatement);
    t.Op("HideMissioStatement", &GameManager::HideMissioStatement);
    t.Op("GameOver", &GameManager::GameOver);
    // Both overloads share one operation name; the casts pick which is meant, and the argument
    // tells them apart.
    t.Op("LevelComplete", static_cast<void (GameManager::*)()>(&GameManager::LevelComplete));
    t.Op("LevelComplete", static_cast<void (GameManager::*)(float)>(&GameManager::LevelComplete));
    t.Op("ShowAd", &GameManager::ShowAd);
    t.Op("btn_Next", &GameManager::btn_Next);
    t.Op("btn_Replay", &GameManager::btn_Replay);
    t.Op("btn_MainMenu", &GameManager::btn_MainMenu);
    t.Op("btn_pause", &GameManager::btn_pause);
    t.Op("btn_resume", &GameManager::btn_resume);
    t.Op("btn_moreFun", &GameManager::btn_moreFun);
}
GW_REGISTER_COMPONENT(GameManager)

void GameManager::Awake() {
    // The most recent manager to awake takes over the static reference.
    instance = refAs<GameManager>();
    // A replay shows the run as it was played, without the ads around it.
    if (OrvelSdk* sdk = OrvelSdk::Instance(); sdk && !WatchingReplay(engine())) {
        sdk->ShowSequence(0);
        sdk->HideNative();
    }
}

void GameManager::Start() {
    // btn_Next and btn_Replay leave the time scale as it is, so a level reloaded from a paused one
    // starts running again here.
    engine().time().timeScale = 1;
    engine().System<AppServices>().audioPaused = false;
    if (pnPleaseWait) pnPleaseWait->SetActive(false);
    str = "0%";
    // Fades the curtain to alpha 0 over one second; ShowAd later reuses the same image to block
    // touches.
    if (blackscreen) tweens::Alpha(*blackscreen, 0, 1);
}

int GameManager::LevelCount() const {
    LevelManager* lm = LevelManager::instance.get();
    // Without a level manager the count is 0, so btn_Next does not advance and waitlevelComplete
    // treats the level as the last.
    return lm ? static_cast<int>(lm->Levels.size()) : 0;
}

void GameManager::SetMarkersRender(bool render) {
    if (HudMarkerManager* m = HudMarkerManager::Find(engine())) m->SetRender(render);
}

void GameManager::btn_Next() {
    auto prefs = Preferences::Instance();
    // With 10 levels, level 3 becomes 4, while level 10 stays 10 and is loaded again.
    if (prefs->Level() < LevelCount()) prefs->SetLevel(prefs->Level() + 1);
    LeaveFor("LoadingScene");
}

void GameManager::btn_Replay() { LeaveFor("LoadingScene"); }

void GameManager::LeaveFor(const char* scene) {
    if (pnPleaseWait) pnPleaseWait->SetActive(true);
    // A scene that cannot be loaded (the scene manager logs why) leaves the player where they were,
    // not under a "please wait" that never ends.
    if (!engine().System<SceneManager>().LoadScene(scene) && pnPleaseWait) pnPleaseWait->SetActive(false);
}

void GameManager::btn_MainMenu() {
    // btn_pause leaves the time scale at 0, so time is set going again before the sequence starts
    // its half-second wait.
    engine().time().timeScale = 1;
    StartSequence(lateMenuGo());
}

Sequence GameManager::lateMenuGo() {
    if (pnPleaseWait) pnPleaseWait->SetActive(true);
    co_await Wait(0.5f);
    LeaveFor("MainMenu");
}

void GameManager::btn_pause() {
    engine().time().timeScale = 0;
    if (pnGamePlay) pnGamePlay->SetActive(false);
    if (pnPause) pnPause->SetActive(true);
    SetMarkersRender(false);
    ShowAd(1);
}

void GameManager::btn_resume() {
    SetMarkersRender(true);
    engine().time().timeScale = 1;
    if (pnGamePlay) pnGamePlay->SetActive(true);
    if (pnPause) pnPause->SetActive(false);
}

void GameManager::btn_moreFun() {
    if (OrvelSdk* sdk = OrvelSdk::Instance()) engine().System<AppServices>().OpenURL(sdk->MoreFunURL());
}

void GameManager::ShowAd(int Seq) {
    if (!OrvelSdk::Instance() || !blackscreen || WatchingReplay(engine())) return;
    Image& curtain = *blackscreen;
    curtain.raycastTarget = true;
    // The curtain stays transparent: it only swallows touches for about half a second around the ad.
    Ref<Image> curtainRef = blackscreen;
    // Unscaled because btn_pause has already stopped game time when it asks for an ad. The ad
    // starts when the first quarter second ends, and the curtain stops taking touches after the
    // second. The callbacks hold Refs and look the image up again, since the scene may be gone by
    // then; the ad is still shown in that case.
    tweens::Alpha(curtain, 0, 0.25f).SetUnscaled().OnComplete([curtainRef, Seq] {
        if (OrvelSdk* sdk = OrvelSdk::Instance()) sdk->ShowSequence(Seq);
        Image* c = curtainRef.get();
        if (!c) return;
        tweens::Alpha(*c, 0, 0.25f).SetUnscaled().OnComplete([curtainRef] {
            if (Image* img = curtainRef.get()) img->raycastTarget = false;
        });
    });
}

void GameManager::GameOver() {
    if (isOver) return;
    // Set before the isCompleted test, so a loss after a win is recorded and logged but brings no
    // ad or panel. LevelComplete mirrors this.
    isOver = true;
    engine().log().Write("Game Over Fun");
    if (isCompleted) return;
    ShowAd(1);
    StartSequence(waitGameOver());
}

Sequence GameManager::waitGameOver() {
    SetMarkersRender(false);
    HideMissioStatement();  // an open statement would sit over the panel's buttons
    if (pnGameOver) pnGameOver->SetActive(true);
    if (pnGamePlay) pnGamePlay->SetActive(false);
    // The co_await is what makes this function a coroutine and lets it return a Sequence without a
    // return statement.
    co_await Wait(0);
}

// Goes by the operation's name, so a rename in Register has to be matched here.
void GameManager::LevelComplete(float time) { Invoke("LevelComplete", time); }

void GameManager::LevelComplete() {
    SetMarkersRender(false);
    if (isCompleted) return;
    isCompleted = true;
    engine().log().Write("Level Complete Fun");
    if (isOver) return;
    ShowAd(1);
    StartSequence(waitlevelComplete());
}

Sequence GameManager::waitlevelComplete() {
    engine().log().Write("Level Complete");
    int levels = LevelCount();
    auto prefs = Preferences::Instance();
    // Only finishing the newest unlocked level opens another: with 10 levels and 3 unlocked,
    // finishing 3 unlocks 4, finishing 2 changes nothing, and finishing 10 with all unlocked stays
    // at 10.
    if (prefs->Level() == prefs->LevelUnlock() && prefs->LevelUnlock() < levels)
        prefs->SetLevelUnlock(prefs->LevelUnlock() + 1);
    // Level still names the level just finished, as only btn_Next moves it on.
    EndLevelRun(engine(), prefs->Level());
    HideMissioStatement();  // an open statement would sit over the panel's buttons
    if (pnGamePlay) pnGamePlay->SetActive(false);
    if (pnLevelComplete) pnLevelComplete->SetActive(true);
    if (Preferences::Instance()->Level() >= levels) {
        if (nextButton) nextButton->SetActive(false);
        // The end of the game: the panel says so, and its main-menu button is the way on.
        if (allLevelsDone) allLevelsDone->SetActive(true);
    }
    co_await Wait(0);
}

void GameManager::Percentage(int no, int total) {
    if (!percentage_fill) return;
    // An empty objective would divide by zero; it reads as an empty bar.
    float target = total != 0 ? static_cast<float>(no) / static_cast<float>(total) : 0.0f;
    Ref<Image> fill = percentage_fill;
    Ref<Text> label = percentage_text;
    Ref<GameManager> self = refAs<GameManager>();
    // The label follows the bar as it moves, not the target, and rounds up: 1 of 3 fills to 0.333
    // and ends at "34%". Without percentage_fill neither str nor the label changes. The Refs let
    // the update stop quietly if the image or the manager goes away within the two seconds.
    tweens::FillAmount(*percentage_fill, target, 2.0f).SetEase(Ease::OutQuad).OnUpdate([fill, label, self] {
        Image* f = fill.get();
        GameManager* gm = self.get();
        if (!f || !gm) return;
        float shown = std::ceil(f->fillAmount() * 100.0f);
        gm->str = std::to_string(static_cast<int>(shown)) + "%";
        if (Text* t = label.get()) t->text = gm->str;
    });
}

void GameManager::ShowMissionStatement() {
    if (!pnMission) return;
    // Ends a slide still under way, so that showing and hiding in quick succession do not pull the
    // panel towards both -500 and 500.
    tweens::KillUi(*pnMission);
    tweens::AnchorPosY(*pnMission, -500, 1.5f).SetEase(Ease::OutBounce);
}

void GameManager::HideMissioStatement() {
    if (!pnMission) return;
    tweens::KillUi(*pnMission);
    tweens::AnchorPosY(*pnMission, 500, 0.5f).SetEase(Ease::InBack);
}

// Changes the text only; ShowMissionStatement is what brings the panel in.
void GameManager::SetStatement(std::string statement) {
    if (txtMission) txtMission->text = statement;
}

}  // namespace gw
