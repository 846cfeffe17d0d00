/*
 * Drives the audio model through whole engine frames and checks what sources report and what the
 * output device is told. The fixture writes silent WAV files into a temporary data root; tests
 * play them by relative path, step the engine in 0.1 s frames and compare positions that follow
 * from clip length and frame count. Tests of the device side put a recording backend into the
 * AudioSystem and compare its calls as text. The WAV header test skips the sources and reads
 * hand-built files directly.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/audio/clip.h"
#include "platform/audio/source.h"
#include "platform/render/camera.h"
#include "platform/audio/system.h"
#include "platform/core/engine.h"
#include "platform/services/scene_manager.h"
#include "platform/core/type_builder.h"
#include "platform/services/app_services.h"

// Plays its object's source from inside a frame, to see when such a sound starts counting.
class AudioTestStarter : public gw::Component {
public:
    bool go = false;
    static void Register(gw::TypeBuilder<AudioTestStarter>&) {}
    void Update() override {
        if (!go) return;
        // Cleared before the call so that one request gives one Play; left set, the next Update
        // would play again.
        go = false;
        // The object must already hold an AudioSource, since the pointer is used without a check.
        GetComponent<gw::AudioSource>()->Play();
    }
};
GW_REGISTER_COMPONENT(AudioTestStarter)

namespace gw {
namespace {

namespace fs = std::filesystem;

// Appends the low byte first whatever the host's byte order, as WAV requires: 0x1234 becomes 34
// 12.
void Put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, static_cast<uint16_t>(v & 0xFFFF));
    Put16(s, static_cast<uint16_t>(v >> 16));
}
// Builds one RIFF chunk: id, 32-bit size, body. A claimedSize of 0 means the true size, so any
// other value can make the header disagree with the body.
std::string Chunk(const std::string& id, const std::string& body, uint32_t claimedSize = 0) {
    std::string c = id;
    Put32(c, claimedSize ? claimedSize : static_cast<uint32_t>(body.size()));
    c += body;
    // Chunks start on even offsets, so an odd body gets a pad byte that the size field leaves out:
    // "abc" states 3 but takes 4 bytes, and a reader must skip the extra one to find the next
    // chunk.
    if (body.size() % 2) c += '\0';
    return c;
}
// The body is 16 bytes for a plain tag and 40 for the extensible one. Byte rate and frame size are
// derived from the arguments: stereo 24-bit at 8000 Hz gives 6 bytes a frame and 48000 bytes a
// second.
std::string FormatChunk(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint16_t subTag = 0) {
    std::string f;
    Put16(f, tag);
    Put16(f, channels);
    Put32(f, rate);
    Put32(f, rate * channels * (bits / 8));
    Put16(f, static_cast<uint16_t>(channels * (bits / 8)));
    Put16(f, bits);
    // 0xFFFE marks the extensible format, where the real encoding is in subTag. The 22 written
    // next is the number of bytes that follow it: 2 + 4 + 2 + 14.
    if (tag == 0xFFFE) {
        Put16(f, 22);
        Put16(f, bits);
        Put32(f, 0);
        Put16(f, subTag);
        f += std::string(14, '\x01');  // rest of the sub-format GUID
    }
    return Chunk("fmt ", f);
}
std::string Riff(const std::string& chunks) {
    std::string r = "RIFF";
    // The RIFF size leaves out its own 8-byte header but includes the four letters of "WAVE".
    Put32(r, static_cast<uint32_t>(4 + chunks.size()));
    return r + "WAVE" + chunks;
}
// A silent 16-bit mono clip of `seconds` at 8000 Hz.
std::string SilentWav(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
    // one; 0.25 s gives 2000 frames.
    const auto frames = static_cast<size_t>(seconds * 8000 + 0.5);
    return Riff(FormatChunk(1, 1, 8000, 16) + Chunk("data", std::string(frames * 2, '\0')));
}

// Gives a test its own engine and data directory, with a 0.5 s and a 1.0 s clip ready to play.
struct AudioFixture : ::testing::Test {
    fs::path dir;
    Engine engine;

    AudioFixture() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep tests that run in parallel out of each other's files.
        dir = fs::temp_directory_path() /
              ("gw_audio_test_" + std::to_string(::getpid()) + "_" + info->name());
        fs::create_directories(dir / "sounds");
        engine.dataRoot = dir.string();
        Write("sounds/half.wav", SilentWav(0.5));
        Write("sounds/one.wav", SilentWav(1.0));
    }
    ~AudioFixture() override {
        // The error_code form does not report failures by throwing, which would end the process if
        // it happened in a destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Write(const std::string& rel, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(dir / rel, std::ios::binary) << bytes;
    }
    // Adds a source on a new object. The component is already awake when its clip is set, so tests
    // start it with Play themselves.
    AudioSource& Source(const std::string& clip, bool loop = false) {
        auto* s = engine.CreateObject("Speaker").AddComponent<AudioSource>();
        s->clip = Asset{clip};
        s->loop = loop;
        return *s;
    }
};

// Expected lengths are data bytes divided by bytes per second: the stereo 24-bit case has 48000 /
// (8000 * 6) = 1.0 s, the float case 4000 / (4000 * 4) = 0.25 s. A data chunk that claims 1 << 30
// bytes counts only the 1600 present, giving 0.1 s.
TEST_F(AudioFixture, WavHeadersGiveTheLengthOrSayWhatIsWrong) {
    struct Case {
        const char* name;
        std::string bytes;
        double length;  // < 0: refused
        // Only a part of the message has to match; it stays empty for files that are accepted.
        const char* error;
    };
    const std::string tenthMono = std::string(800 * 2, '\0');
    const Case cases[] = {
        {"pcm16 mono", SilentWav(0.25), 0.25, ""},
        {"stereo 24-bit after a list chunk of odd size",
         Riff(FormatChunk(1, 2, 8000, 24) + Chunk("LIST", "abc") + Chunk("data", std::string(8000 * 6, '\0'))), 1.0,
         ""},
        {"float 32-bit", Riff(FormatChunk(3, 1, 4000, 32) + Chunk("data", std::string(1000 * 4, '\0'))), 0.25, ""},
        {"extensible pcm", Riff(FormatChunk(0xFFFE, 1, 8000, 16, 1) + Chunk("data", tenthMono)), 0.1, ""},
        {"data chunk claiming more than the file holds",
         Riff(FormatChunk(1, 1, 8000, 16) + Chunk("data", tenthMono, 1u << 30)), 0.1, ""},
        {"not riff", "hello, this is not a sound", -1, "not a WAV file"},
        {"no data chunk", Riff(FormatChunk(1, 1, 8000, 16)), -1, "WAV file without a data chunk"},
        {"compressed", Riff(FormatChunk(2, 1, 8000, 16) + Chunk("data", tenthMono)), -1, "unsupported WAV encoding 2"},
        {"format chunk cut short", Riff(Chunk("fmt ", "\x01\x00\x01\x00")), -1, "broken WAV format chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases can reuse one file name because ReadWavInfo is called directly;
        // AudioSystem::Load shares clips by path.
        Write("sounds/case.wav", c.bytes);
        Result<AudioClip> r = ReadWavInfo((dir / "sounds/case.wav").string());
        if (c.length < 0) {
            ASSERT_FALSE(r.ok());
            EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
        } else {
            ASSERT_TRUE(r.ok()) << r.error();
            EXPECT_NEAR(r->length, c.length, 1e-9);
        }
    }
    EXPECT_FALSE(ReadWavInfo((dir / "sounds/nothing.wav").string()).ok());
}

TEST_F(AudioFixture, NonLoopingClipStopsAfterItsLengthOnRealTime) {
    AudioSource& s = Source("sounds/half.wav");
    engine.time().timeScale = 0;  // a stopped game does not hold its sounds
    s.Play();
    engine.StepFrames(4, 0.1f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.4f, 1e-5);
    // The fifth frame reaches the clip's 0.5 s, which ends it and puts the position back to 0.
    engine.Step(0.1f);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0);
}

TEST_F(AudioFixture, LoopingClipWrapsAndKeepsPlayingUntilStopped) {
    AudioSource& s = Source("sounds/half.wav", true);
    s.Play();
    engine.StepFrames(12, 0.1f);
    EXPECT_TRUE(s.isPlaying());
    // Twelve frames make 1.2 s, and two full runs of 0.5 s leave 0.2 s.
    EXPECT_NEAR(s.time(), 0.2f, 1e-5);
    s.loop = false;  // ends at the end of the current run
    // From 0.2 s, two frames reach 0.4 s and the third ends the run at 0.5 s, where a looping
    // source would have wrapped.
    engine.StepFrames(2, 0.1f);
    EXPECT_TRUE(s.isPlaying());
    engine.Step(0.1f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioFixture, GlobalPauseFreezesPlayingSources) {
    AudioSource& s = Source("sounds/half.wav");
    s.Play();
    engine.StepFrames(2, 0.1f);
    engine.System<AppServices>().audioPaused = true;
    // Two seconds pass, four times the clip's length, yet the position stays at 0.2 s. The source
    // still reports playing, unlike one paused by its own Pause.
    engine.StepFrames(20, 0.1f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.2f, 1e-5);
    engine.System<AppServices>().audioPaused = false;
    engine.StepFrames(2, 0.1f);
    EXPECT_TRUE(s.isPlaying());
    engine.Step(0.1f);
    EXPECT_FALSE(s.isPlaying());
}

// The frame in which Play is called adds nothing to the position, so the 0.5 s clip lasts five
// more frames rather than four.
TEST_F(AudioFixture, SoundStartedInsideAFrameCountsFromTheNextFrame) {
    AudioSource& s = Source("sounds/half.wav");
    auto* starter = s.object().AddComponent<AudioTestStarter>();
    engine.Step(0.1f);
    starter->go = true;
    engine.Step(0.1f);  // starts here
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.time(), 0);
    engine.StepFrames(4, 0.1f);
    EXPECT_TRUE(s.isPlaying());
    engine.Step(0.1f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioFixture, OneShotPlaysOverTheClipWithoutStoppingIt) {
    AudioSource& s = Source("sounds/one.wav");
    s.Play();
    engine.StepFrames(2, 0.1f);
    s.PlayOneShot(Asset{"sounds/half.wav"}, 0.5f);
    s.PlayOneShot(Asset{"sounds/half.wav"});
    EXPECT_EQ(s.oneShotCount(), 2);
    EXPECT_NEAR(s.time(), 0.2f, 1e-5);  // the clip was not restarted
    // Both one-shots reach their 0.5 s here, while the clip below them moves on from 0.2 s to 0.7
    // s.
    engine.StepFrames(5, 0.1f);
    EXPECT_EQ(s.oneShotCount(), 0);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.7f, 1e-5);

    // Only the one-shot left playing still counts as playing; Stop ends everything.
    engine.StepFrames(3, 0.1f);
    // The 1.0 s clip ended in the frames just stepped. time() follows the clip alone, so it reads
    // 0 although isPlaying() is true for the one-shot.
    s.PlayOneShot(Asset{"sounds/half.wav"});
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.time(), 0);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.oneShotCount(), 0);
}

TEST_F(AudioFixture, PauseHoldsAndUnPauseContinues) {
    AudioSource& s = Source("sounds/half.wav");
    s.Play();
    engine.StepFrames(2, 0.1f);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    // These ten frames must not count: 0.2 s before the pause plus two frames after it give 0.4 s.
    engine.StepFrames(10, 0.1f);
    s.UnPause();
    engine.StepFrames(2, 0.1f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.4f, 1e-5);
}

// A clip that cannot be loaded costs one log line per path however often it is played, and loading
// it again still gives null.
TEST_F(AudioFixture, MissingOrEscapingClipLogsOnceAndPlaysNothing) {
    AudioSource& s = Source("sounds/missing.wav");
    s.Play();
    s.Play();
    s.PlayOneShot(Asset{"../outside.wav"});
    EXPECT_FALSE(s.isPlaying());
    engine.Step(0.1f);
    int missing = 0, outside = 0;
    for (const std::string& line : engine.log().Lines()) {
        // Matching on the path alone leaves the wording of the message free to change.
        if (line.find("sounds/missing.wav") != std::string::npos) ++missing;
        if (line.find("../outside.wav") != std::string::npos) ++outside;
    }
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(outside, 1);
    EXPECT_EQ(engine.System<AudioSystem>().Load("sounds/missing.wav"), nullptr);
    // Loaded clips are shared by path.
    EXPECT_EQ(engine.System<AudioSystem>().Load("sounds/half.wav"), engine.System<AudioSystem>().Load("sounds/half.wav"));
}

// Records what the model tells the device.
class RecordingBackend : public AudioBackend {
public:
    // The backend is moved into the AudioSystem, so the test reads the calls through a list of its
    // own.
    std::vector<std::string>* calls;
    explicit RecordingBackend(std::vector<std::string>* out) : calls(out) {}
    // Volumes are cut to four characters, not rounded: 0.5 prints as 0.500000 and is kept as
    // "0.50".
    void Play(VoiceId v, const AudioClip& c, bool loop, float volume) override {
        calls->push_back("play " + std::to_string(v) + " " + c.path + (loop ? " loop" : "") + " " +
                         std::to_string(volume).substr(0, 4));
    }
    void Stop(VoiceId v) override { calls->push_back("stop " + std::to_string(v)); }
    void SetVolume(VoiceId v, float volume) override {
        calls->push_back("volume " + std::to_string(v) + " " + std::to_string(volume).substr(0, 4));
    }
    void SetPaused(VoiceId v, bool p) override { calls->push_back((p ? "pause " : "resume ") + std::to_string(v)); }
    void SetGlobalPause(bool p) override { calls->push_back(p ? "pause all" : "resume all"); }
    // One decimal hides the small rounding errors left by the camera's rotation.
    void SetSpatial(VoiceId v, glm::vec3 rel, float blend) override {
        char line[96];
        // A tiny offset keeps a value just below zero from printing as -0.0.
        std::snprintf(line, sizeof line, "spatial %llu %.1f %.1f %.1f %.2f", static_cast<unsigned long long>(v),
                      rel.x + 1e-6f, rel.y + 1e-6f, rel.z + 1e-6f, blend);
        calls->push_back(line);
    }
};

// In camera space z points ahead. The source is 3 m further along +x than the camera, which looks
// that way, so it is sent as (0, 0, 3). Voice ids follow the order of the Play calls, making the
// engine sound voice 1.
TEST_F(AudioFixture, SpatialSourcesAreSentRelativeToTheMainCamera) {
    std::vector<std::string> calls;
    engine.System<AudioSystem>().SetBackend(std::make_unique<RecordingBackend>(&calls));
    SceneObject& cam = engine.CreateObject("Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();
    cam.node().SetPosition({0, 0, -5});
    cam.node().SetEulerAngles({0, 90, 0});  // looking along +x
    AudioSource& engineSound = Source("sounds/one.wav", true);
    engineSound.spatialBlend = 1;
    engineSound.node().SetPosition({3, 0, -5});  // 3 m straight ahead of the camera
    AudioSource& music = Source("sounds/one.wav", true);  // spatialBlend 0: never positioned
    engineSound.Play();
    music.Play();
    engine.Step(0.1f);
    std::vector<std::string> spatial;
    for (auto& c : calls)
        if (c.rfind("spatial", 0) == 0) spatial.push_back(c);
    EXPECT_EQ(spatial, (std::vector<std::string>{"spatial 1 0.0 0.0 3.0 1.00"}));
}

// Play, deactivation and activation reach the device at once, while changes to volume, clip and
// global pause are picked up by the next Step. The whole list is compared, so an extra or
// reordered call fails too.
TEST_F(AudioFixture, BackendMirrorsTheModel) {
    std::vector<std::string> calls;
    engine.System<AudioSystem>().SetBackend(std::make_unique<RecordingBackend>(&calls));
    AudioSource& s = Source("sounds/half.wav");
    s.volume = 0.5f;
    s.Play();
    s.volume = 2;  // the device gets at most full volume
    engine.Step(0.1f);
    engine.System<AppServices>().audioPaused = true;
    engine.Step(0.1f);
    engine.System<AppServices>().audioPaused = false;
    s.clip = Asset{"sounds/one.wav"};  // the old sound no longer belongs to the source
    // Two changes are handled in this one frame: the global pause is lifted first, then voice 1 is
    // stopped.
    engine.Step(0.1f);
    EXPECT_FALSE(s.isPlaying());
    // A new Play gets a new voice id, and the source's volume of 2 is limited to 1.00 here as
    // well.
    s.Play();
    s.object().SetActive(false);  // deactivation stops it
    EXPECT_FALSE(s.isPlaying());
    s.object().SetActive(true);  // and playOnAwake starts it again
    EXPECT_TRUE(s.isPlaying());
    const std::vector<std::string> expected = {
        "play 1 sounds/half.wav 0.50", "volume 1 1.00", "pause all", "resume all", "stop 1",
        "play 2 sounds/one.wav 1.00",  "stop 2",        "play 3 sounds/one.wav 1.00",
    };
    EXPECT_EQ(calls, expected);
}

// The device gets the source's own volume times the group's: 0.8 * 0.5 = 0.40 for the effect and
// 1.00 for the music. Changing only the group volumes then sends 0.00 and 0.25 to voices that are
// already playing.
TEST_F(AudioFixture, ThePlayersSoundAndMusicVolumesScaleEverySourceAtOnce) {
    std::vector<std::string> calls;
    AudioSystem& audio = engine.System<AudioSystem>();
    audio.SetBackend(std::make_unique<RecordingBackend>(&calls));
    audio.soundVolume = 0.5f;
    AudioSource& effect = Source("sounds/one.wav", true);
    AudioSource& music = Source("sounds/one.wav", true);
    music.music = true;
    effect.volume = 0.8f;
    effect.Play();
    music.Play();
    engine.Step(0.1f);
    audio.musicVolume = 0.25f;
    audio.soundVolume = 0;
    engine.Step(0.1f);
    const std::vector<std::string> expected = {"play 1 sounds/one.wav loop 0.40", "play 2 sounds/one.wav loop 1.00",
                                               "volume 1 0.00", "volume 2 0.25"};
    EXPECT_EQ(calls, expected);
}

TEST_F(AudioFixture, SceneSourcePlaysOnAwakeAndMissingClipDoesNotStopTheLoad) {
    Write("level.json", R"({ "scene": "Level", "objects": [
        { "name": "Music", "components": [ { "type": "AudioSource", "clip": {"asset": "sounds/one.wav"},
                                             "loop": true, "volume": 0.3, "spatialBlend": 0.99 } ] },
        { "name": "Broken", "components": [ { "type": "AudioSource", "clip": {"asset": "sounds/gone.wav"} } ] },
        { "name": "Quiet", "components": [ { "type": "AudioSource", "clip": {"asset": "sounds/one.wav"},
                                             "playOnAwake": false } ] } ] })");
    ASSERT_TRUE(engine.System<SceneManager>().LoadFileAdditive((dir / "level.json").string()).ok()) << engine.System<SceneManager>().lastError();
    // Fifteen frames make 1.5 s, so the looping 1.0 s clip is 0.5 s into its second run.
    engine.StepFrames(15, 0.1f);
    auto* music = engine.FindPath("Music")->GetComponent<AudioSource>();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(music->spatialBlend, 0.99f);
    EXPECT_FALSE(engine.FindPath("Broken")->GetComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(engine.FindPath("Quiet")->GetComponent<AudioSource>()->isPlaying());
    // The single line is for the missing clip; the two other sources add nothing to the log.
    EXPECT_EQ(engine.log().Lines().size(), 1u);
}

}  // namespace
}  // namespace gw
