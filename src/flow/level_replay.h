#pragma once
// The last completed run of each level, kept as its input recording (DeviceInput) in the settings
// store under "levelReplay<N>". The store, not a file beside it, because the recording belongs
// with the level's record: both are written by the one Save at the level's end, so stars and
// replay never disagree, and a scenario's store of its own keeps its replays to itself.
//
// LevelReplay sits in the level scene. When the level starts it records the player's inputs, or,
// when the complete panel's watch-replay button cued a recording, plays that one instead (the
// player's devices do nothing meanwhile and `badge` says it is a replay). At the level's end
// (EndLevelRun, from the game manager) a recorded run is kept and a replay simply ends, and the
// panel shows again with its watch-replay button.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;

class LevelReplay : public Component {
public:
    // Level data.
    Ref<SceneObject> watchButton;  // on the complete panel: shown once the level has a replay
    Ref<SceneObject> badge;        // shown while a replay plays

    bool watching = false;  // this run of the level is a replay

    // Plays the level again from its stored recording (nothing happens without one).
    void btn_WatchReplay();

    void Awake() override;
    static void Register(TypeBuilder<LevelReplay>& t);
};

std::string LevelReplayKey(int level);
// True from the moment a replay is cued until it has played out.
bool WatchingReplay(Engine& engine);
// The level `level` has been completed: keeps its recorded run (or ends its replay) and scores it.
void EndLevelRun(Engine& engine, int level);

}  // namespace gw
