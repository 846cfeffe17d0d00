/*
 * Writes raw option values into a settings store, applies them, and checks the result twice: as
 * read back from the store and as it arrives in the audio system and app services. Both must agree
 * with the expected options.
 */
#include <gtest/gtest.h>

#include "platform/audio/system.h"
#include "platform/core/engine.h"
#include "platform/services/app_services.h"
#include "platform/services/settings.h"
#include "settings/game_options.h"

namespace gw {
namespace {

TEST(GameOptionsTest, StoredOptionsReachTheSystemsAndBadValuesReadAsDefaults) {
    struct Case {
        int sound, music, shadows, cap;
        GameOptions expected;
    };
    const GameOptions defaults;
    // The rows cover ordinary values, then the volume limit 100 with zeros, then bad input. In the
    // last row 101 and -1 fall outside the volume range, and every field is expected to fall back
    // to its default.
    const Case cases[] = {
        {30, 0, 1, 30, {30, 0, 1, 30}},
        {100, 100, 0, 0, {100, 100, 0, 0}},
        {101, -1, 3, 45, defaults},
    };
    for (const Case& c : cases) {
        Engine engine;
        SettingsStore& store = Settings(engine);
        store.SetInt(GameOptions::kSoundVolumeKey, c.sound);
        store.SetInt(GameOptions::kMusicVolumeKey, c.music);
        store.SetInt(GameOptions::kShadowQualityKey, c.shadows);
        store.SetInt(GameOptions::kFrameRateCapKey, c.cap);
        ApplyStoredOptions(engine);
        const GameOptions read = GameOptions::Read(store);
        EXPECT_EQ(read.soundVolume, c.expected.soundVolume) << c.sound;
        EXPECT_EQ(read.musicVolume, c.expected.musicVolume) << c.music;
        EXPECT_EQ(read.shadowQuality, c.expected.shadowQuality) << c.shadows;
        EXPECT_EQ(read.frameRateCap, c.expected.frameRateCap) << c.cap;
        // Volumes are stored as percentages but reach the audio system as fractions, so 30 becomes
        // 0.3.
        EXPECT_FLOAT_EQ(engine.System<AudioSystem>().soundVolume, c.expected.soundVolume / 100.0f);
        EXPECT_FLOAT_EQ(engine.System<AudioSystem>().musicVolume, c.expected.musicVolume / 100.0f);
        EXPECT_EQ(engine.System<AppServices>().frameRateCap, c.expected.frameRateCap);
    }
}

}  // namespace
}  // namespace gw
