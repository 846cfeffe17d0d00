/*
 * Runs the random sound player on a simulated clock and checks which clips it plays and how far
 * apart. The fixture writes small silent WAV files to a temporary data root and replaces the audio
 * backend with one that notes each clip's path and the engine time. The test then steps through
 * two minutes, compares the notes with the expected clips and gaps, and destroys the object to see
 * that the sounds stop.
 */
#include <gtest/gtest.h>

#include "step.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/audio/source.h"
#include "platform/audio/system.h"
#include "platform/core/engine.h"
#include "platform/services/scene_manager.h"
#include "presentation/random_sounds.h"

namespace gw {
namespace {

namespace fs = std::filesystem;
using test::kStep;

// Writes the lowest byte first, as WAV requires: 8000 is 0x1F40, so four bytes come out as 40 1F
// 00 00.
void Put(std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A silent 16-bit mono clip of a tenth of a second at 8000 Hz.
std::string SilentWav() {
    std::string fmt, wav;
    Put(fmt, 1, 2), Put(fmt, 1, 2), Put(fmt, 8000, 4), Put(fmt, 16000, 4), Put(fmt, 2, 2), Put(fmt, 16, 2);
    // 1600 bytes at 2 bytes a sample are 800 samples, a tenth of a second at 8000 Hz.
    const std::string data(1600, '\0');
    std::string chunks = "fmt ";
    Put(chunks, static_cast<uint32_t>(fmt.size()), 4);
    chunks += fmt + "data";
    Put(chunks, static_cast<uint32_t>(data.size()), 4);
    chunks += data;
    wav = "RIFF";
    // The RIFF size leaves out its own 8 byte header but counts the four letters of "WAVE", hence
    // the 4.
    Put(wav, static_cast<uint32_t>(4 + chunks.size()), 4);
    return wav + "WAVE" + chunks;
}

// Hears which clip each voice plays, and when.
class RecordingBackend final : public AudioBackend {
public:
    explicit RecordingBackend(Engine& e) : engine_(e) {}
    struct Played {
        std::string path;
        double time;
    };
    std::vector<Played> played;
    void Play(VoiceId, const AudioClip& clip, bool, float) override { played.push_back({clip.path, engine_.time().time}); }
    void Stop(VoiceId) override {}
    void SetVolume(VoiceId, float) override {}
    void SetPaused(VoiceId, bool) override {}
    void SetGlobalPause(bool) override {}

private:
    Engine& engine_;
};

struct SoundsFixture : ::testing::Test {
    fs::path dir;
    Engine engine;
    // Borrowed: the audio system owns the backend once it is handed over, and the test reads its
    // notes through this pointer.
    RecordingBackend* backend = nullptr;

    SoundsFixture() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("gw_random_sounds_" + std::to_string(::getpid()) + "_" + info->name());
        fs::create_directories(dir / "sounds");
        engine.dataRoot = dir.string();
        for (const char* name : {"a", "b", "c"}) std::ofstream(dir / "sounds" / (std::string(name) + ".wav"), std::ios::binary) << SilentWav();
        auto rec = std::make_unique<RecordingBackend>(engine);
        backend = rec.get();
        engine.System<AudioSystem>().SetBackend(std::move(rec));
    }
    ~SoundsFixture() override {
        // With an error code remove_all reports failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

TEST_F(SoundsFixture, TheLastClipIsNeverChosenAndSoundsComeEveryOneToFiveSeconds) {
    struct Case {
        std::vector<std::string> clips;
        std::vector<std::string> heard;  // every clip that must be heard, and nothing else
    };
    // With several clips the last one is left out, but a single clip is still played.
    const std::vector<Case> cases = {
        {{"sounds/a.wav", "sounds/b.wav", "sounds/c.wav"}, {"sounds/a.wav", "sounds/b.wav"}},
        {{"sounds/a.wav"}, {"sounds/a.wav"}},
    };
    for (const Case& c : cases) {
        backend->played.clear();
        const double start = engine.time().time;
        SceneObject& site = engine.CreateObject("Site");
        auto* source = site.AddComponent<AudioSource>();
        // Keeps the source from starting by itself, so what is recorded comes from RandomSounds.
        source->playOnAwake = false;
        auto* sounds = site.AddComponent<RandomSounds>();
        for (const std::string& path : c.clips) sounds->sounds.push_back(Asset{path});
        // Two minutes at 50 frames a second. With gaps of at most about five seconds that makes
        // some 24 sounds, the lower bound checked below.
        engine.StepFrames(50 * 120, kStep);
        EXPECT_EQ(source->spatialBlend, 0.99f);

        std::map<std::string, int> counts;
        for (const auto& p : backend->played) counts[p.path]++;
        EXPECT_EQ(counts.size(), c.heard.size()) << c.clips.size() << " clips";
        for (const std::string& h : c.heard) EXPECT_GT(counts[h], 5) << h;
        ASSERT_GE(backend->played.size(), 24u);
        // The first gap counts from the object's creation, so the opening sound must wait its one
        // to five seconds too.
        double last = start;
        for (const auto& p : backend->played) {
            // A delayed call lands on the first frame at or after its time.
            EXPECT_GE(p.time - last, 1.0 - 1e-4);
            EXPECT_LE(p.time - last, 5.0 + kStep + 1e-4);
            last = p.time;
        }
        engine.Destroy(site);
        engine.Step(kStep);
        const size_t heardBefore = backend->played.size();
        // Ten seconds is twice the longest gap, so a call left pending would show up.
        engine.StepFrames(50 * 10, kStep);
        EXPECT_EQ(backend->played.size(), heardBefore) << "sounds go on after the object is gone";
    }
}

}  // namespace
}  // namespace gw
