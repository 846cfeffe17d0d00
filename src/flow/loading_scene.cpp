/*
 * Start begins the load and holds its activation; _Loading then calls itself again by name, pass
 * after pass, until the progress reaches kReady, and FillBars chains the last three fills to
 * LoadingCompleted, which lets the scene go. `async` carries the load between these steps. The
 * tween callbacks hold a Ref instead of `this`, because the component may be gone when they run.
 * OnClick stands apart and puts a new load in `async`.
 */
#include "flow/loading_scene.h"

#include <functional>

#include "flow/level_selection.h"
#include "flow/preferences.h"
#include "platform/animation/ui_tweens.h"
#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/services/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace gw {

namespace {

// Tweens the bar's fill to `to`, then runs `next`; a missing bar goes straight on.
void FillThen(const Ref<Image>& bar, float to, float seconds, std::function<void()> next) {
    // Without an image `next` runs inside this call, so a chain of missing bars reaches its end at
    // once and its seconds are not waited out.
    Image* image = bar.get();
    if (!image) {
        next();
        return;
    }
    tweens::FillAmount(*image, to, seconds).OnComplete(std::move(next));
}

}  // namespace

void LoadingScene::Register(TypeBuilder<LoadingScene>& t) {
    t.Field("load", &LoadingScene::load);
    t.Field("load1", &LoadingScene::load1);
    t.Field("load2", &LoadingScene::load2);
    t.Field("bulb", &LoadingScene::bulb);
    t.Field("level", &LoadingScene::level);
    t.Field("wait_after_loading", &LoadingScene::wait_after_loading);
    t.Field("tip", &LoadingScene::tip);
    t.Field("tips", &LoadingScene::tips);
    t.Field("generalTip", &LoadingScene::generalTip);
    // "_Loading" and "LoadingCompleted" are also the strings passed to Invoke below, so a renamed
    // op has to be changed in both places.
    t.Op("_Loading", &LoadingScene::_Loading);
    t.Op("LoadingCompleted", &LoadingScene::LoadingCompleted);
    t.Op("OnClick", &LoadingScene::OnClick);
}
GW_REGISTER_COMPONENT(LoadingScene)

void LoadingScene::startDialog() { LevelSelection::startDialog(); }

// With three tips, level 1 reads tips[0] and level 3 reads tips[2]; levels 0 and 4 get the general
// tip. The result refers to this component's own strings.
const std::string& LoadingScene::TipFor(int levelNumber) const {
    if (levelNumber >= 1 && levelNumber <= static_cast<int>(tips.size())) return tips[levelNumber - 1];
    return generalTip;
}

void LoadingScene::Start() {
    engine().time().timeScale = 1;
    if (Text* line = tip.get()) line->text = TipFor(Preferences::Instance()->Level());
    async = engine().System<SceneManager>().LoadSceneAsync(level);
    if (async->failed()) return;  // not in the build: the scene manager has logged it
    // Has to come before the load can finish, or the new scene would take over while the bars are
    // still filling.
    async->allowSceneActivation = false;
    if (load) {
        _Loading();
    } else {
        startDialog();
        async->allowSceneActivation = true;
    }
}

void LoadingScene::_Loading() {
    if (!async || async->failed()) return;
    // The progress is read once per pass: at 0.4 the bar takes 1 s to reach 0.4, rests 0.5 s, and
    // only then is the load asked again.
    const float p = async->progress();
    Ref<LoadingScene> self = refAs<LoadingScene>();
    if (p >= kReady) {
        FillBars();
        return;
    }
    FillThen(load, p, kPassFill, [self] {
        if (LoadingScene* s = self.get()) s->Invoke("_Loading", kPassPause);
    });
}

void LoadingScene::FillBars() {
    Ref<LoadingScene> self = refAs<LoadingScene>();
    FillThen(load, 1, kFinalFill, [self] {
        LoadingScene* s = self.get();
        // Seconds pass between links, so each one looks the component up again and the chain
        // simply ends if it is gone.
        if (!s) return;
        FillThen(s->load1, 1, kBarFill, [self] {
            LoadingScene* s = self.get();
            if (!s) return;
            FillThen(s->load2, 1, kBarFill, [self] {
                LoadingScene* s = self.get();
                if (!s) return;
                if (Image* b = s->bulb.get()) b->SetEnabled(true);
                // With all bars present this comes 5 + 1 + 1 = 7 s after FillBars began, and the
                // default wait adds another second.
                s->Invoke("LoadingCompleted", s->wait_after_loading);
            });
        });
    });
}

void LoadingScene::LoadingCompleted() {
    if (async) async->allowSceneActivation = true;
}

void LoadingScene::OnClick(std::string levelName) {
    engine().time().timeScale = 1;
    if (Image* bar = load.get()) bar->SetFillAmount(0);
    // Unlike Start, nothing here holds the activation back or fills the bars again.
    async = engine().System<SceneManager>().LoadSceneAsync(levelName);
}

}  // namespace gw
