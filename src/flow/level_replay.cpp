/*
 * Records each run of a level or plays back a stored one, with DeviceInput carrying the choice
 * from one scene load to the next. btn_WatchReplay cues a recording and restarts the level; Awake
 * of the new LevelReplay finds the cue and starts playback, or starts recording if there is none.
 * EndLevelRun closes either case, has the run scored and updates the panel.
 */
#include "flow/level_replay.h"

#include "flow/game_manager.h"
#include "flow/preferences.h"
#include "flow/score_panel.h"
#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/input/device_input.h"
#include "platform/services/settings.h"
#include "platform/services/settings_store.h"

namespace gw {

void LevelReplay::Register(TypeBuilder<LevelReplay>& t) {
    t.Field("watchButton", &LevelReplay::watchButton);
    t.Field("badge", &LevelReplay::badge);
    t.Field("watching", &LevelReplay::watching);
    t.Op("btn_WatchReplay", &LevelReplay::btn_WatchReplay);
}
GW_REGISTER_COMPONENT(LevelReplay)

std::string LevelReplayKey(int level) { return "levelReplay" + std::to_string(level); }

bool WatchingReplay(Engine& engine) {
    const DeviceInput& device = engine.System<DeviceInput>();
    // Both states are needed: the recording is only cued until the restarted level's Awake starts
    // playing it.
    return device.cued() || device.playing();
}

void LevelReplay::Awake() {
    DeviceInput& device = engine().System<DeviceInput>();
    watching = device.cued();
    if (watching) device.StartPlayback();
    else device.StartRecording();
    if (badge) badge->SetActive(watching);
    if (watchButton) watchButton->SetActive(false);
}

void LevelReplay::btn_WatchReplay() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;  // the replay goes the way of the panel's Replay button, which needs it
    const int level = Preferences::Instance()->Level();
    const std::string text = Settings(engine()).GetString(LevelReplayKey(level));
    auto recording = ReadInputRecording(text);
    // An unreadable recording is logged and the level is not restarted, so the panel stays as it
    // is.
    if (!recording.ok()) {
        engine().log().Write("replay of level " + std::to_string(level) + ": " + recording.error());
        return;
    }
    // The cue must be set before the restart, because Awake looks for it there to choose between
    // playing and recording.
    engine().System<DeviceInput>().Cue(std::move(*recording));
    gm->btn_Replay();
}

void EndLevelRun(Engine& engine, int level) {
    DeviceInput& device = engine.System<DeviceInput>();
    SettingsStore& store = Settings(engine);
    LevelReplay* replay = engine.FindObjectOfType<LevelReplay>(true);
    const bool watching = replay && replay->watching;
    if (watching) device.StopPlayback();
    else if (device.recording()) store.SetString(LevelReplayKey(level), WriteInputRecording(device.StopRecording()));
    ScoreLevel(engine, level, !watching);  // saves the store, the recording with the record
    if (store.HasPendingChanges())
        if (Status saved = store.Save(); !saved) engine.log().Write("replay not saved: " + saved.error());
    // A level without a LevelReplay is still scored; only the badge and button are skipped.
    if (!replay) return;
    if (replay->badge) replay->badge->SetActive(false);
    if (replay->watchButton) replay->watchButton->SetActive(store.HasKey(LevelReplayKey(level)));
}

}  // namespace gw
