/*
 * Writes option values to the settings store, applies them and reads the results back from the
 * audio system and app services. Each case gets its own engine, so no stored value carries over.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_settings.h"
#include "platform/audio/system.h"
#include "platform/core/engine.h"
#include "platform/services/app_services.h"
#include "platform/services/settings.h"
#include "settings/game_options.h"

namespace gw {
namespace {

TEST(GameOptionsTest, StoredOptionsReachTheSystemsAndBadValuesReadAsDefaults) {
    struct Values {
        int sound, music, cap;
    };
    struct Case {
        Values stored, expected;
    };
    // Zero is a valid stored value for music and cap, and must survive. In the last row -1 becomes
    // 70 and not 0, which shows that bad values are replaced, not clamped to the nearest limit.
    const Case cases[] = {
        {{30, 0, 30}, {30, 0, 30}},
        {{100, 100, 0}, {100, 100, 0}},
        {{101, -1, 45}, {100, 70, 60}},
    };
    for (const Case& c : cases) {
        Engine engine;
        SettingsStore& store = Settings(engine);
        kSoundVolumeOption.Write(store, c.stored.sound);
        kMusicVolumeOption.Write(store, c.stored.music);
        kFrameRateCapOption.Write(store, c.stored.cap);
        ApplyStoredOptions(engine);
        EXPECT_FLOAT_EQ(engine.System<AudioSystem>().soundVolume, c.expected.sound / 100.0f) << c.stored.sound;
        EXPECT_FLOAT_EQ(engine.System<AudioSystem>().musicVolume, c.expected.music / 100.0f) << c.stored.music;
        EXPECT_EQ(engine.System<AppServices>().frameRateCap, c.expected.cap) << c.stored.cap;
    }
}

}  // namespace
}  // namespace gw
