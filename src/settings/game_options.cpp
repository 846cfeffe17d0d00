/*
 * Copies the stored sound, music and frame rate options into the running audio system and app
 * services; later changes to the store need another call.
 */
#include "settings/game_options.h"

#include "platform/audio/audio_settings.h"
#include "platform/audio/system.h"
#include "platform/core/engine.h"
#include "platform/services/app_services.h"
#include "platform/services/settings.h"

namespace gw {

void ApplyStoredOptions(Engine& engine) {
    const SettingsStore& store = Settings(engine);
    AudioSystem& audio = engine.System<AudioSystem>();
    // Volumes are stored as percentages: 50 becomes 0.5.
    audio.soundVolume = kSoundVolumeOption.Read(store) / 100.0f;
    audio.musicVolume = kMusicVolumeOption.Read(store) / 100.0f;
    engine.System<AppServices>().frameRateCap = kFrameRateCapOption.Read(store);
}

}  // namespace gw
