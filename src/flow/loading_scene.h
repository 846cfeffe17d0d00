#pragma once
// The loading screen: loads the level scene in the background with its activation held while
// three bars fill one after the other (the first follows the load's progress in polling passes,
// then fills over 5 s; the others take 1 s each), lights the bulb, and after `wait_after_loading`
// lets the loaded scene take over. Without the first bar it shows the activity indicator and lets
// the scene take over as soon as it is loaded. A level scene the build lacks stops the screen where
// it is (the scene manager logs it). The tip line shows the tip of the level being loaded (the
// player's saved level, counted from 1), or the general tip for a level the table lacks.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class Image;
class Text;
class AsyncSceneLoad;

class LoadingScene : public Component {
public:
    static constexpr float kReady = 0.9f;  // progress of a load that waits only for its activation
    static constexpr float kPassFill = 1;
    static constexpr float kPassPause = 0.5f;
    static constexpr float kFinalFill = 5;
    static constexpr float kBarFill = 1;

    // Level data.
    Ref<Image> load;
    Ref<Image> load1;
    Ref<Image> load2;
    Ref<Image> bulb;
    std::string level;
    float wait_after_loading = 1;
    Ref<Text> tip;
    std::vector<std::string> tips;  // one per level, in level order
    std::string generalTip;

    std::shared_ptr<AsyncSceneLoad> async;

    // The tip for level `level` (from 1): its row of the table, else the general tip.
    const std::string& TipFor(int level) const;

    static void startDialog();
    void _Loading();
    void LoadingCompleted();
    void OnClick(std::string levelName);

    void Start() override;
    static void Register(TypeBuilder<LoadingScene>& t);

private:
    void FillBars();
};

}  // namespace gw
