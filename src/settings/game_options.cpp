/*
 * Carries the options between the settings store, a GameOptions value and the running systems.
 * Read checks each value on its own, so one bad entry does not cost the player the others. Write
 * and Apply are separate steps: a changed option needs both to be kept and to take effect.
 */
#include "settings/game_options.h"

#include <string_view>

#include "platform/audio/system.h"
#include "platform/core/engine.h"
#include "platform/render/system.h"
#include "platform/services/app_services.h"
#include "platform/services/settings.h"

namespace gw {

namespace {

// A value out of range is replaced, not clamped: a stored music volume of 150 reads as the default
// 70, not as 100.
int ReadInRange(SettingsStore& store, const char* key, int lo, int hi, int fallback) {
    if (!store.HasKey(key)) return fallback;
    const int v = store.GetInt(key, fallback);
    return v < lo || v > hi ? fallback : v;
}

}  // namespace

GameOptions GameOptions::Read(SettingsStore& store) {
    GameOptions o;
    o.soundVolume = ReadInRange(store, kSoundVolumeKey, 0, 100, o.soundVolume);
    o.musicVolume = ReadInRange(store, kMusicVolumeKey, 0, 100, o.musicVolume);
    o.shadowQuality = ReadInRange(store, kShadowQualityKey, 0, 2, o.shadowQuality);
    o.resolutionScale = ReadInRange(store, kResolutionScaleKey, 50, 100, o.resolutionScale);
    // The cap is one of three values, so a range check would not do: a stored 45 leaves the
    // default 60.
    const int cap = store.GetInt(kFrameRateCapKey, o.frameRateCap);
    if (cap == 0 || cap == 30 || cap == 60) o.frameRateCap = cap;
    return o;
}

void GameOptions::Write(Engine& engine) const {
    SettingsStore& store = Settings(engine);
    store.SetInt(kSoundVolumeKey, soundVolume);
    store.SetInt(kMusicVolumeKey, musicVolume);
    store.SetInt(kShadowQualityKey, shadowQuality);
    store.SetInt(kFrameRateCapKey, frameRateCap);
    store.SetInt(kResolutionScaleKey, resolutionScale);
    if (Status s = store.Save(); !s) engine.log().Write("settings not saved: " + s.error());
}

// The key is spelled in two places; the build stops if they ever differ.
static_assert(std::string_view(GameOptions::kResolutionScaleKey) == kResolutionScaleKey);

void GameOptions::Apply(Engine& engine) const {
    AudioSystem& audio = engine.System<AudioSystem>();
    // Percent to a factor: 70 becomes 0.7.
    audio.soundVolume = soundVolume / 100.0f;
    audio.musicVolume = musicVolume / 100.0f;
    engine.System<AppServices>().frameRateCap = frameRateCap;
}

void ApplyStoredOptions(Engine& engine) { GameOptions::Read(Settings(engine)).Apply(engine); }

const char* ShadowQualityName(int quality) {
    switch (quality) {
        case 0: return "Off";
        case 1: return "Low";
        // Any value but 0 and 1 is named "High".
        default: return "High";
    }
}

std::string FrameRateCapName(int cap) { return cap == 0 ? "Unlimited" : std::to_string(cap); }

}  // namespace gw
