#pragma once
// Loads a scene of the build by name when called (from a button binding, a delayed call or a
// timed sequence). Level data names the scene; `mode` chooses how it loads.
//
// With `loadOnStart` it loads `sceneName` by itself, `delay` seconds after its first frame. The
// delay runs on unscaled time: a scene left while the game was paused (time scale 0) must still
// move on.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/enum_names.h"

namespace gw {

template <class T>
class TypeBuilder;
class AsyncSceneLoad;

// AtFrameEnd replaces the loaded scenes at the end of the current frame; Background reads the
// scene on a worker and lets it take over as soon as it is ready.
enum class SceneLoadMode { AtFrameEnd, Background };

class SceneLoader : public Component {
public:
    std::string sceneName;
    SceneLoadMode mode = SceneLoadMode::AtFrameEnd;
    bool loadOnStart = false;
    float delay = 0;

    static void Register(TypeBuilder<SceneLoader>& t);

    // Loads `sceneName`, or the scene named by the argument, the way `mode` says. A name that the
    // build lacks is refused and logged by the scene manager.
    void Load();
    void LoadNamed(std::string name);
    // In the background whatever the mode.
    void LoadAsync();

    // The background load last started by this component, if any.
    const std::shared_ptr<AsyncSceneLoad>& pending() const { return pending_; }

    void Start() override;

private:
    Sequence LoadLater();
    void Begin(const std::string& name, SceneLoadMode how);
    std::shared_ptr<AsyncSceneLoad> pending_;
};

}  // namespace gw

GW_ENUM_NAMES(gw::SceneLoadMode, "AtFrameEnd", "Background");
