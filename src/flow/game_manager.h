#pragma once
// The level's screens: in-play, pause, level-complete and game-over panels, the please-wait overlay,
// the black curtain, the mission statement panel and the progress bar. Pauses and resumes play,
// ends the level once (complete or lost, saving the unlock), and asks the ad facade for ads.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class Image;
class Text;
class RectTransform;

class GameManager : public Component {
public:
    static Ref<GameManager> instance;

    // Level data.
    Ref<SceneObject> pnLevelComplete;
    Ref<SceneObject> pnGamePlay;
    Ref<SceneObject> pnGameOver;
    Ref<SceneObject> pnPause;
    Ref<SceneObject> nextButton;
    Ref<SceneObject> allLevelsDone;  // optional: shown in the level-complete panel after the last level
    Ref<SceneObject> pnPleaseWait;
    Ref<Image> blackscreen;
    Ref<RectTransform> pnMission;
    Ref<Text> txtMission;
    Ref<Image> percentage_fill;
    Ref<Text> percentage_text;

    bool isCompleted = false;
    bool isOver = false;
    std::string str;

    void Percentage(int no, int total);
    void SetStatement(std::string statement);
    void ShowMissionStatement();
    void HideMissioStatement();
    void GameOver();
    void LevelComplete(float time);
    void LevelComplete();
    void ShowAd(int Seq);

    void btn_Next();
    void btn_Replay();
    void btn_MainMenu();
    void btn_pause();
    void btn_resume();
    void btn_moreFun();

    void Awake() override;
    void Start() override;
    static void Register(TypeBuilder<GameManager>& t);

private:
    Sequence lateMenuGo();
    void LeaveFor(const char* scene);
    Sequence waitGameOver();
    Sequence waitlevelComplete();
    void SetMarkersRender(bool render);
    int LevelCount() const;
};

}  // namespace gw
