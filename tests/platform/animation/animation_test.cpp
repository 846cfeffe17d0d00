/*
 * Checks the animation components by stepping an engine with fixed frame lengths and reading back
 * state, position or colour. Animator and TweenAnimation are set up from scene JSON, which the
 * fixture writes to a temporary file, loads through SceneManager and then looks up by object path.
 * ClipPlayer is built directly in code. Several tests call operations by name, so the registered
 * names and argument kinds are covered along with the behaviour. Reports are checked through the
 * engine's log, where a repeated mistake must leave a single line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/animation/animator.h"
#include "platform/animation/clip_player.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/scene_manager.h"
#include "platform/animation/tween_animation.h"
#include "platform/animation/tween_names.h"
#include "platform/core/type_registry.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// Owns one engine and one scratch directory per test. Tests call Load first, then Get or FindPath
// on what the scene created.
struct SceneFixture : ::testing::Test {
    fs::path dir;
    Engine engine;

    SceneFixture() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep tests that run at the same time in separate
        // processes out of each other's directory.
        dir = fs::temp_directory_path() / ("gw_animation_test_" + std::to_string(::getpid()) + "_" + info->name());
        fs::create_directories(dir);
    }
    ~SceneFixture() override {
        // The error_code overload reports a failed removal through ec instead of throwing, which a
        // destructor must not do.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Load(const std::string& json) {
        const fs::path file = dir / "scene.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the loader opens the file.
        std::ofstream(file) << json;
        ASSERT_TRUE(engine.System<SceneManager>().LoadFileAdditive(file.string()).ok()) << engine.System<SceneManager>().lastError();
    }
    // The path must name an object that carries a T. The checks are EXPECT because ASSERT returns
    // without a value and does not compile in a function that returns a reference.
    template <class T>
    T& Get(const std::string& path) {
        SceneObject* o = engine.FindPath(path);
        EXPECT_NE(o, nullptr) << path;
        T* t = o ? o->GetComponent<T>() : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return *t;
    }
    // Calls an operation by name, as an event binding would.
    static void Call(Component& c, const std::string& op, Arg arg = {}) {
        // The lookup uses the argument's kind as well as the name, so the caller must pass an Arg
        // of the kind the operation was registered with.
        const OperationInfo* info = c.type().FindOperation(op, arg.kind());
        ASSERT_NE(info, nullptr) << op;
        info->call(c, arg);
    }
};

TEST(TweenNamesTest, EaseNamesFollowTheEnumeration) {
    const auto& names = EnumNames<Ease>::names;
    // InOutBounce has to stay the last enumerator for this count to hold. ASSERT stops here on a
    // mismatch, before the loop casts indexes that have no ease.
    ASSERT_EQ(names.size(), static_cast<size_t>(Ease::InOutBounce) + 1);
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], EaseName(static_cast<Ease>(i)));
}

// The order of the states matters: with both parameters true, WalkWave and Walking both hold, and
// WalkWave wins because it is listed first. A condition without a value asks for true, and Idle,
// with no conditions, catches the rest.
TEST_F(SceneFixture, AnimatorStateIsTheFirstWhoseConditionsHold) {
    Load(R"({ "scene": "Yard", "objects": [
      { "name": "Worker", "components": [ { "type": "Animator",
        "parameters": [ {"name": "Walk"}, {"name": "Wave", "value": false} ],
        "states": [ {"name": "WalkWave", "clip": "walkwave",
                     "when": [ {"parameter": "Walk"}, {"parameter": "Wave", "value": true} ]},
                    {"name": "Walking", "clip": "walk", "when": [ {"parameter": "Walk"} ]},
                    {"name": "Waving", "clip": "wave",
                     "when": [ {"parameter": "Wave"}, {"parameter": "Walk", "value": false} ]},
                    {"name": "Idle", "clip": "idle"} ] } ] },
      { "name": "NoFallback", "components": [ { "type": "Animator",
        "parameters": [ {"name": "Walk"} ],
        "states": [ {"name": "Walking", "clip": "walk", "when": [ {"parameter": "Walk"} ]},
                    {"name": "Standing", "when": [ {"parameter": "Walk"} ]} ] } ] } ] })");
    auto& a = Get<Animator>("Worker");
    struct Case {
        bool walk, wave;
        const char* state;
        const char* clip;
    };
    const Case cases[] = {
        {false, false, "Idle", "idle"},
        {true, false, "Walking", "walk"},
        {false, true, "Waving", "wave"},
        {true, true, "WalkWave", "walkwave"},
    };
    for (const Case& c : cases) {
        a.SetBool("Walk", c.walk);
        a.SetBool("Wave", c.wave);
        EXPECT_EQ(a.currentState(), c.state) << c.walk << c.wave;
        EXPECT_EQ(a.currentClip(), c.clip);
        EXPECT_EQ(a.GetBool("Walk"), c.walk);
    }
    EXPECT_EQ(Get<Animator>("NoFallback").currentState(), "Walking");  // nothing holds: the first state
}

// Play overrides the conditions until a parameter really changes. After SetFalse the states are
// searched again from the top, so the result is Idle and not the earlier Cheer, which is listed
// after it.
TEST_F(SceneFixture, AnimatorPlayHoldsUntilAParameterChangesAndUnknownNamesAreReported) {
    Load(R"({ "scene": "Yard", "objects": [ { "name": "Worker", "components": [ { "type": "Animator",
        "parameters": [ {"name": "Clapping"} ],
        "states": [ {"name": "Clap", "when": [ {"parameter": "Clapping"} ]}, {"name": "Idle"}, {"name": "Cheer"} ] } ] } ] })");
    auto& a = Get<Animator>("Worker");
    EXPECT_EQ(a.currentState(), "Idle");
    Call(a, "Play", Arg{std::string("Cheer")});
    EXPECT_EQ(a.currentState(), "Cheer");
    a.SetBool("Clapping", false);  // no change: the jump holds
    EXPECT_EQ(a.currentState(), "Cheer");
    Call(a, "SetTrue", Arg{std::string("Clapping")});
    EXPECT_EQ(a.currentState(), "Clap");
    Call(a, "SetFalse", Arg{std::string("Clapping")});
    EXPECT_EQ(a.currentState(), "Idle");

    // Setting the same unknown parameter twice gives one line, and the unknown state gives the
    // second. Reading the unknown parameter returns false and adds nothing to the log.
    a.SetBool("Victory", true);
    a.SetBool("Victory", true);
    a.Play("Dance");
    EXPECT_FALSE(a.GetBool("Victory"));
    EXPECT_EQ(a.currentState(), "Idle");
    ASSERT_EQ(engine.log().Lines().size(), 2u);
    EXPECT_EQ(engine.log().Lines()[0], "Animator on Worker has no parameter 'Victory'");
    EXPECT_EQ(engine.log().Lines()[1], "Animator on Worker has no state 'Dance'");
}

// Worked from the table: five frames are 1.25 s, which Loop wraps to 0.25 and PingPong reflects to
// 0.75. Nine frames are 2.25 s, so PingPong is on its way forward again at 0.25. Once stops and
// returns to 0 on reaching the end, while ClampForever stays at 1 and still counts as playing.
TEST(ClipPlayerTest, WrapModesDecideWhatHappensAtTheEnd) {
    struct Case {
        WrapMode mode;
        int frames;  // of 0.25 s, clip length 1 s
        bool playing;
        float position;
    };
    const Case cases[] = {
        {WrapMode::Once, 3, true, 0.75f},         {WrapMode::Once, 4, false, 0.0f},
        {WrapMode::Loop, 5, true, 0.25f},         {WrapMode::PingPong, 5, true, 0.75f},
        {WrapMode::PingPong, 6, true, 0.5f},      {WrapMode::PingPong, 9, true, 0.25f},
        {WrapMode::ClampForever, 6, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumNames<WrapMode>::names[static_cast<int>(c.mode)]) + " " +
                     std::to_string(c.frames));
        Engine engine;
        auto* p = engine.CreateObject("Figure").AddComponent<ClipPlayer>();
        p->clips = {"Idle", "Walk"};
        p->wrapMode = c.mode;
        ASSERT_TRUE(p->Play("Walk"));
        engine.StepFrames(c.frames, 0.25f);
        EXPECT_EQ(p->isPlaying(), c.playing);
        EXPECT_FLOAT_EQ(p->position(), c.position);
    }
}

TEST(ClipPlayerTest, PlayingTheSameClipKeepsItGoingAndTimeIsScaled) {
    Engine engine;
    SceneObject& o = engine.CreateObject("Figure");
    // The object is inactive while the fields are set, so the automatic play on activation already
    // sees the default clip and the wrap mode.
    o.SetActive(false);
    auto* p = o.AddComponent<ClipPlayer>();
    p->clips = {"Walk"};
    // The default clip is playable although the clips list does not contain it.
    p->clip = "Idle";
    p->wrapMode = WrapMode::Loop;
    o.SetActive(true);  // plays the default clip automatically
    EXPECT_TRUE(p->IsPlaying("Idle"));
    engine.StepFrames(2, 0.25f);
    EXPECT_TRUE(p->Play());  // already playing: not rewound
    EXPECT_FLOAT_EQ(p->normalizedTime(), 0.5f);
    engine.time().timeScale = 0;
    engine.StepFrames(3, 0.25f);
    EXPECT_FLOAT_EQ(p->normalizedTime(), 0.5f);
    engine.time().timeScale = 1;

    EXPECT_TRUE(p->Play("Walk"));  // another clip starts from its beginning
    EXPECT_EQ(p->currentClip(), "Walk");
    EXPECT_FLOAT_EQ(p->normalizedTime(), 0);
    // A failed Play returns false and leaves Walk running; asking twice for the same missing clip
    // logs once.
    EXPECT_FALSE(p->Play("Run"));
    EXPECT_FALSE(p->Play("Run"));
    EXPECT_TRUE(p->IsPlaying("Walk"));
    EXPECT_EQ(engine.log().Count("ClipPlayer on Figure has no clip 'Run'"), 1);

    o.SetActive(false);
    EXPECT_FALSE(p->isPlaying());
}

// The move runs from x 1 to 5 in one second, so a quarter second gives 1 + 4 * 0.25 = 2. Neither a
// zero time scale nor DOPause may use up tween time: three more quarter seconds after DOPlay must
// land exactly on 5.
TEST_F(SceneFixture, TweenAnimationPlaysPausesWithTimeScaleAndWithDOPause) {
    Load(R"({ "scene": "Site", "objects": [ { "name": "Drum", "position": [1, 0, 0], "components": [
        { "type": "TweenAnimation", "kind": "LocalMove", "to": [5, 0, 2], "duration": 1, "ease": "Linear" } ] } ] })");
    SceneObject& drum = *engine.FindPath("Drum");
    auto& anim = Get<TweenAnimation>("Drum");
    auto x = [&] { return drum.node().localPosition().x; };

    engine.Step(0.25f);  // made at Start, from where the object is
    EXPECT_FLOAT_EQ(x(), 2);
    EXPECT_TRUE(anim.isPlaying());
    engine.time().timeScale = 0;
    engine.StepFrames(4, 0.25f);
    EXPECT_FLOAT_EQ(x(), 2);
    engine.time().timeScale = 1;

    Call(anim, "DOPause");
    engine.StepFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(x(), 2);
    EXPECT_FALSE(anim.isPlaying());
    Call(anim, "DOPlay");
    engine.StepFrames(3, 0.25f);
    EXPECT_FLOAT_EQ(x(), 5);
    EXPECT_FLOAT_EQ(drum.node().localPosition().z, 2);
    EXPECT_TRUE(anim.isComplete());

    Call(anim, "Play");  // a finished tween stays finished
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(x(), 5);
    // DORestart puts the object back at x 1 at once, without waiting for a frame; half a second
    // later it is at 1 + 4 * 0.5 = 3.
    Call(anim, "DORestart");  // back to the start and on again
    EXPECT_FLOAT_EQ(x(), 1);
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(x(), 3);
}

// A relative turn of 360 degrees in 2 s is 90 per half second, added to the starting 30. Three
// frames give 30 + 270 = 300. Five frames are 2.5 s, half a second into the second loop, which
// gives 120.
TEST_F(SceneFixture, TweenAnimationWaitsForDOPlayAndRewinds) {
    Load(R"({ "scene": "Site", "objects": [
        { "name": "Mixer", "euler": [0, 30, 0], "components": [
          { "type": "TweenAnimation", "kind": "LocalRotate", "to": [0, 360, 0], "beyond360": true, "relative": true,
            "duration": 2, "ease": "Linear", "loops": -1, "autoPlay": false } ] },
        { "name": "Stream", "components": [ { "type": "MeshRenderer", "color": [1, 1, 1, 0] },
          { "type": "TweenAnimation", "kind": "Fade", "to": 1, "duration": 1, "ease": "Linear", "delay": 0.5 } ] },
        { "name": "Empty", "components": [ { "type": "TweenAnimation", "kind": "Color", "to": [1, 0, 0, 1] } ] } ] })");
    SceneObject& mixer = *engine.FindPath("Mixer");
    auto& spin = Get<TweenAnimation>("Mixer");
    auto yaw = [&] { return mixer.node().localEulerAngles().y; };

    auto& stream = Get<MeshRenderer>("Stream");
    // The first half second is used up by the fade's delay; the second brings alpha from 0 to 0.5.
    engine.StepFrames(2, 0.5f);
    EXPECT_FLOAT_EQ(yaw(), 30);  // no autoPlay: nothing yet
    // The fade started at once and acts on the renderer's material, after its delay.
    EXPECT_FLOAT_EQ(stream.material().alpha(), 0.5f);

    spin.DOPlay();
    engine.StepFrames(3, 0.5f);  // a quarter turn per half second
    EXPECT_NEAR(yaw(), 300, 1e-3);
    engine.StepFrames(2, 0.5f);  // past a whole turn: the loop starts over from 30
    EXPECT_NEAR(yaw(), 120, 1e-3);
    EXPECT_TRUE(spin.isPlaying());
    // Rewinding also stops the tween: the next frame leaves the yaw at 30.
    spin.DORewind();
    EXPECT_FLOAT_EQ(yaw(), 30);
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(yaw(), 30);

    // Empty has a Color tween but no component that can take a colour, which is reported once and
    // not on every frame.
    EXPECT_EQ(engine.log().Count(
                  "TweenAnimation on Empty has nothing to colour (no Image, RawImage, Text or MeshRenderer)"),
              1);
}

}  // namespace
}  // namespace gw
