#pragma once
// The player's options, kept in the settings store under keys of their own (none of the saved
// progress keys): sound and music volume, shadow quality, resolution scale, frame-rate cap. Apply hands them to the
// systems that use them, so a change shows at once; the renderer reads the shadow quality and
// the resolution scale from the store itself every frame.
#include <string>

namespace gw {

class Engine;
class SettingsStore;

struct GameOptions {
    static constexpr const char* kSoundVolumeKey = "soundVolume";    // 0..100
    static constexpr const char* kMusicVolumeKey = "musicVolume";    // 0..100
    static constexpr const char* kShadowQualityKey = "shadowQuality";  // 0 off, 1 low, 2 high
    static constexpr const char* kFrameRateCapKey = "frameRateCap";  // 30, 60, or 0 for unlimited
    static constexpr const char* kResolutionScaleKey = "resolutionScale";  // 50..100, % of the screen

    int soundVolume = 100;
    int musicVolume = 70;
    int shadowQuality = 2;
    int frameRateCap = 60;
    int resolutionScale = 100;

    // Out-of-range values read as the defaults above.
    static GameOptions Read(SettingsStore& store);
    // Sets and saves every key; a failed save is logged and the values stay for this run.
    void Write(Engine& engine) const;
    void Apply(Engine& engine) const;
};

// Reads the engine's store and applies what it holds (start of the game, a new scene).
void ApplyStoredOptions(Engine& engine);

const char* ShadowQualityName(int quality);    // "Off", "Low", "High"
std::string FrameRateCapName(int cap);         // "30", "60", "Unlimited"

}  // namespace gw
