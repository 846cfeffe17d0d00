/*
 * Checks the SDL_mixer backend in two ways. The stereo gains are compared with worked values
 * through a static function that needs no open device. The other tests open the real backend on
 * SDL's dummy driver, play a generated tone and ask SDL_mixer itself how many channels are playing
 * or paused, so the backend's bookkeeping is checked against the library's.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <SDL2/SDL_mixer.h>
#include <unistd.h>

#include "platform/audio/clip.h"
#include "platform/audio/mixer_backend.h"
#include "platform/core/log.h"

namespace gw {
namespace {

// Gain is full up to a distance of 1 and then falls as 1 / distance, so 4 gives 0.25. The blend
// mixes that with the unpositioned gain: 0.5 * 1 + 0.5 * 0.25 = 0.625.
TEST(AudioMixerTest, SpatialBlendAttenuatesWithDistanceAndPansBySide) {
    struct Case {
        glm::vec3 relative;
        float blend;
        float left, right;
    };
    // About 1.414 * cos(67.5 degrees) = 0.541, so the far ear still hears the sound while the near
    // ear stays at 1.
    const float pan = std::sqrt(2.0f) * std::cos(0.375f * 3.14159265f);  // the far ear, fully to one side
    const Case cases[] = {
        {{50, 0, 0}, 0, 1, 1},            // not positional: heard alike everywhere
        {{0, 0, 0.5f}, 1, 1, 1},          // close ahead
        {{0, 0, 4}, 1, 0.25f, 0.25f},     // ahead, four times the full-volume distance
        {{1, 0, 0}, 1, pan, 1},           // to the right
        {{-2, 0, 0}, 1, 0.5f, 0.5f * pan},
        {{0, 0, 4}, 0.5f, 0.625f, 0.625f},
    };
    for (const Case& c : cases) {
        const StereoGains g = MixerAudioBackend::SpatialGains(c.relative, c.blend);
        EXPECT_NEAR(g.left, c.left, 1e-4f) << c.relative.x << "," << c.relative.z << " blend " << c.blend;
        EXPECT_NEAR(g.right, c.right, 1e-4f) << c.relative.x << "," << c.relative.z << " blend " << c.blend;
    }
}

// SDL's dummy driver mixes nothing audible but keeps channels as a device would.
struct MixerFixture : ::testing::Test {
    // Declared before the mixer, so it is destroyed after the backend that was opened with it.
    Log log;
    std::string dir = (std::filesystem::temp_directory_path() / ("gw_mixer_" + std::to_string(getpid()))).string();
    std::unique_ptr<MixerAudioBackend> mixer;
    AudioClip clip;

    void SetUp() override {
        // SDL chooses its driver when audio is opened, so this has to come before Open.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto m = MixerAudioBackend::Open(log);
        // The skip leaves SetUp and the test body does not run. TearDown still does, and copes
        // with an empty mixer and a directory that was not created.
        if (!m.ok()) GTEST_SKIP() << m.error();
        mixer = std::move(*m);
        std::filesystem::create_directories(dir);
        // path is the name that log messages show; file is where the bytes are on disk.
        clip.path = "sounds/tone.wav";
        clip.file = dir + "/tone.wav";
        WriteWav(clip.file);
    }
    void TearDown() override {
        mixer.reset();
        std::filesystem::remove_all(dir);
    }
    static void WriteWav(const std::string& file) {
        const uint32_t samples = 22050;
        std::ofstream out(file, std::ios::binary);
        auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        // 36 is the rest of the header after this field: 4 for "WAVE", 24 for the format chunk and
        // 8 for the data chunk's header.
        u32(36 + samples * 2);
        out.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(22050);
        u32(44100);
        u16(2);
        u16(16);
        out.write("data", 4);
        u32(samples * 2);
        // A sawtooth that repeats every 50 samples and peaks at 49 * 400 = 19600, within the
        // signed 16-bit range.
        for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 50) * 400));
    }
};

// The clips loop so that none ends during the checks. Mix_Playing counts paused channels too, so
// pausing changes only Mix_Paused.
TEST_F(MixerFixture, VoicesGetChannelsAndPausesNest) {
    mixer->Play(1, clip, true, 0.5f);
    mixer->Play(2, clip, true, 1);
    EXPECT_EQ(mixer->playingVoices(), 2);
    EXPECT_EQ(Mix_Playing(-1), 2);
    mixer->SetPaused(1, true);
    EXPECT_EQ(Mix_Paused(-1), 1);
    mixer->SetGlobalPause(true);
    EXPECT_EQ(Mix_Paused(-1), 2);
    mixer->Play(3, clip, true, 1);  // started during the global pause: silent until it lifts
    EXPECT_EQ(Mix_Paused(-1), 3);
    mixer->SetGlobalPause(false);
    EXPECT_EQ(Mix_Paused(-1), 1) << "voice 1 keeps its own pause";
    mixer->Stop(2);
    // Stopping a voice twice, or one that was never started, changes nothing; voices 1 and 3
    // remain.
    mixer->Stop(2);
    mixer->Stop(99);
    EXPECT_EQ(mixer->playingVoices(), 2);
    EXPECT_EQ(Mix_Playing(-1), 2);
    mixer->Play(3, clip, true, 1);  // a restart, not a second voice
    EXPECT_EQ(Mix_Playing(-1), 2);
}

// SDL_mixer starts with 8 channels by default, so 40 looping voices fit only if the backend
// allocates more.
TEST_F(MixerFixture, MoreVoicesThanChannelsGrowTheMixerAndBadFilesAreLoggedOnce) {
    for (VoiceId v = 1; v <= 40; ++v) mixer->Play(v, clip, true, 1);
    EXPECT_EQ(Mix_Playing(-1), 40);
    AudioClip broken = clip;
    broken.path = "sounds/broken.wav";
    broken.file = dir + "/broken.wav";
    std::ofstream(broken.file) << "not a wav";
    mixer->Play(100, broken, false, 1);
    // A second voice with the same broken clip adds no second log line, and neither failed voice
    // takes a channel.
    mixer->Play(101, broken, false, 1);
    int lines = 0;
    for (const std::string& l : log.Lines()) lines += l.rfind("Audio clip 'sounds/broken.wav' cannot be played", 0) == 0;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(Mix_Playing(-1), 40);
}

}  // namespace
}  // namespace gw
