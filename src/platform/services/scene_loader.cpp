/*
 * Forwards a component's scene name and mode to the engine's scene manager; direct calls and the
 * delayed start all end in Begin, which picks the kind of load.
 */
#include "platform/services/scene_loader.h"

#include "platform/core/engine.h"
#include "platform/services/scene_manager.h"
#include "platform/core/sequence.h"
#include "platform/core/type_builder.h"

namespace gw {

void SceneLoader::Register(TypeBuilder<SceneLoader>& t) {
    t.Field("sceneName", &SceneLoader::sceneName);
    t.Field("mode", &SceneLoader::mode);
    t.Field("loadOnStart", &SceneLoader::loadOnStart);
    t.Field("delay", &SceneLoader::delay);
    t.Op("Load", &SceneLoader::Load);
    // Same name as the op above; this one takes the scene name as an argument.
    t.Op("Load", &SceneLoader::LoadNamed);
    t.Op("LoadAsync", &SceneLoader::LoadAsync);
}
GW_REGISTER_COMPONENT(SceneLoader)

void SceneLoader::Load() { Begin(sceneName, mode); }

void SceneLoader::LoadNamed(std::string name) { Begin(name, mode); }

void SceneLoader::LoadAsync() { Begin(sceneName, SceneLoadMode::Background); }

void SceneLoader::Start() {
    if (loadOnStart) StartSequence(LoadLater());
}

// `sceneName` and `mode` are read after the wait, so changes made during the delay count.
Sequence SceneLoader::LoadLater() {
    co_await WaitUnscaled(delay);
    Load();
}

void SceneLoader::Begin(const std::string& name, SceneLoadMode how) {
    SceneManager& scenes = engine().System<SceneManager>();
    // An unknown name still gives a handle, already done and holding the error; a frame-end load
    // leaves `pending_` as it was.
    if (how == SceneLoadMode::Background) pending_ = scenes.LoadSceneAsync(name);
    else (void)scenes.LoadScene(name);  // a refusal is logged and kept in lastError()
}

}  // namespace gw
