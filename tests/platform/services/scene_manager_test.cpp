// Scene loading: the build order, loads by name and index at the end of the frame, background loads
// with their progress and activation switch, and objects that survive loads.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/services/scene_manager.h"

namespace gw::test {

namespace {

// Survives scene loads from its creation and counts frames in a timed sequence.
class TestKeeper : public Component {
public:
    // Filled from the scene text through Register. The survivor test later overwrites it, so a
    // reloaded or rebuilt component would show the old number.
    int value = 0;
    int frames = 0;
    static void Register(TypeBuilder<TestKeeper>& t) { t.Field("value", &TestKeeper::value); }
    void Awake() override {
        // Done in Awake, so the object already belongs to the survivor scene when the load that
        // created it returns.
        engine().DontDestroyOnLoad(object());
        StartSequence(CountFrames());
    }

private:
    // Never ends by itself. The wait comes before the count, so the frame number rises once for
    // each step after Awake. The local lives in the coroutine's own frame and goes only when the
    // sequence is destroyed, which lets LiveCounter::alive() show whether the sequence still
    // exists.
    Sequence CountFrames() {
        LiveCounter local;
        for (;;) {
            co_await NextFrame();
            ++frames;
        }
    }
};
// start.json names this type in its text. The two OnDestroy helpers further down are added from
// code by their C++ type instead.
GW_REGISTER_COMPONENT(TestKeeper)



Lines Take() { return std::exchange(Journal(), {}); }

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal outlives a single test, so lines left by an earlier one are dropped first.
        // Take() empties it as it reads, and each later call returns just what was written since
        // the one before.
        Take();
        // The order here is the build order: Splash is 0, Menu 1 and Level 2.
        files = {
            dir.Write("splash.json", R"({"scene": "Splash", "objects": [
                {"name": "Logo", "components": [{"type": "TestLifecycle"}]}]})"),
            dir.Write("menu.json", R"({"scene": "Menu", "objects": [
                {"name": "Title", "components": [{"type": "TestLifecycle"}]}]})"),
            // Without a "scene" key the scene is named after its file.
            dir.Write("Level.json", R"({"objects": [{"name": "Ground", "components": [{"type": "TestLifecycle"}]}]})"),
        };
        ASSERT_TRUE(e.System<SceneManager>().SetBuild(files).ok());
    }

    // Members are destroyed in reverse order, so the engine goes before the directory its scene
    // files were written to.
    TempDir dir;
    std::vector<std::string> files;
    Engine e;
};

TEST_F(SceneManagerTest, BuildOrderNamesScenesAndRefusesUnknownOnes) {
    EXPECT_EQ(e.System<SceneManager>().buildCount(), 3);
    EXPECT_EQ(e.System<SceneManager>().SceneNameAt(0), "Splash");
    EXPECT_EQ(e.System<SceneManager>().SceneNameAt(2), "Level");
    EXPECT_EQ(e.System<SceneManager>().BuildIndexOf("Menu"), 1);
    EXPECT_EQ(e.System<SceneManager>().BuildIndexOf("Nowhere"), -1);

    struct Case {
        const char* name;
        std::function<Status(SceneManager&)> load;
        const char* message;
    };
    // Valid indices run from 0 to 2, so 3 and -1 are the nearest ones outside.
    const Case cases[] = {
        {"by name", [](SceneManager& m) { return m.LoadScene("Nowhere"); }, "Scene 'Nowhere' is not in the build"},
        {"by index", [](SceneManager& m) { return m.LoadScene(3); }, "Scene build index 3 is out of range"},
        {"now", [](SceneManager& m) { return m.LoadNow(-1); }, "Scene build index -1 is out of range"},
        {"in the background",
         [](SceneManager& m) {
             // A background load returns an operation and no Status, so its failure is turned into
             // one here. It has to be failed and done at once, without a frame in between;
             // otherwise the empty Status makes the case fail.
             auto op = m.LoadSceneAsync("Nowhere");
             return op->failed() && op->isDone() ? Status(Error{op->error()}) : Status();
         },
         "Scene 'Nowhere' is not in the build"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is compared as a whole, so it starts empty for each case; an error logged twice
        // would fail too.
        e.log().ClearLines();
        Status s = c.load(e.System<SceneManager>());
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.error(), c.message);
        EXPECT_EQ(e.log().Lines(), Lines{c.message});
    }
    // A refused load must leave nothing queued, which would otherwise show up at the end of this
    // frame.
    e.Step(kStep);
    EXPECT_EQ(e.activeScene(), nullptr);
}

TEST_F(SceneManagerTest, LoadReplacesTheScenesAtTheEndOfTheFrame) {
    ASSERT_TRUE(e.System<SceneManager>().LoadNow("Splash").ok());
    // Runs Logo's first frame, so its Start line is out of the way and does not appear in the list
    // compared below.
    e.Step(kStep);
    Ref<SceneObject> logo = e.FindActive("Logo")->ref();
    Take();

    ASSERT_TRUE(e.System<SceneManager>().LoadScene("Menu").ok());
    // LoadScene only queues the change, whereas LoadNow above took effect before it returned.
    EXPECT_EQ(e.activeScene()->name(), "Splash");
    e.Step(kStep);
    // The old scene gets its whole frame before it is taken down, and the new one wakes only after
    // that. Title's Start waits for the next frame.
    EXPECT_EQ(Take(), (Lines{"Logo.FixedUpdate", "Logo.Update", "Logo.LateUpdate", "Logo.OnDisable",
                             "Logo.OnDestroy", "Title.Awake", "Title.OnEnable"}));
    EXPECT_FALSE(logo);
    EXPECT_EQ(e.activeScene()->name(), "Menu");
    EXPECT_EQ(e.activeScene()->buildIndex, 1);
    // The list holds one entry besides the loaded scene, hence the subtraction. A Splash that had
    // not been removed would make this 2.
    EXPECT_EQ((e.loadedScenes().size() - 1), 1u);
    e.Step(kStep);
    EXPECT_EQ(Take(), (Lines{"Title.Start", "Title.FixedUpdate", "Title.Update", "Title.LateUpdate"}));

    ASSERT_TRUE(e.System<SceneManager>().LoadScene(2).ok());
    e.Step(kStep);
    EXPECT_EQ(e.activeScene()->name(), "Level");
    EXPECT_NE(e.FindActive("Ground"), nullptr);
    EXPECT_EQ(e.FindActive("Title"), nullptr);
    // Only Ground's component is left, so neither Logo's nor Title's has leaked through the two
    // loads.
    EXPECT_EQ(e.liveComponentCount(), 1);
}

TEST_F(SceneManagerTest, BackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    ASSERT_TRUE(e.System<SceneManager>().LoadNow(0).ok());
    e.Step(kStep);
    Ref<SceneObject> logo = e.FindActive("Logo")->ref();
    auto op = e.System<SceneManager>().LoadSceneAsync("Level");
    // Has to be switched off before the first step, since a load that may activate could finish
    // during the loop.
    op->allowSceneActivation = false;
    EXPECT_EQ(op->progress(), 0.0f);

    std::vector<float> progress;
    for (int i = 0; i < 30; ++i) {
        e.Step(kStep);
        progress.push_back(op->progress());
    }
    // Progress has to rise in every frame until it reaches 0.9 and then stay exactly there. The
    // check looks at the previous value, so the frame that arrives at 0.9 still counts as a rise.
    for (size_t i = 1; i < progress.size(); ++i) {
        if (progress[i - 1] < 0.9f) EXPECT_GT(progress[i], progress[i - 1]) << "frame " << i;
        else EXPECT_EQ(progress[i], 0.9f) << "frame " << i;
    }
    EXPECT_GT(progress.front(), 0.0f);
    // One frame must not be enough to get to 0.9, or the load would not be spread over several.
    EXPECT_LT(progress.front(), 0.9f);
    EXPECT_EQ(progress.back(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(logo);
    EXPECT_EQ(e.activeScene()->name(), "Splash");

    op->allowSceneActivation = true;
    Take();
    // With the waiting load ready, a single step is enough to unload Splash, activate Level and
    // finish the operation.
    e.Step(kStep);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_FALSE(logo);
    EXPECT_EQ(e.activeScene()->name(), "Level");
    const Lines journal = Take();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Logo.OnDestroy"), journal.end());
    // The last line belongs to the new scene, so the old one was taken down before Ground was
    // enabled.
    EXPECT_EQ(journal.back(), "Ground.OnEnable");
}

// Asks for another background load when it is unloaded.
class TestLoadOnDestroy : public Component {
public:
    std::shared_ptr<AsyncSceneLoad> next;
    // The request reaches the manager while it is still in the middle of activating the first
    // load.
    void OnDestroy() override { next = engine().System<SceneManager>().LoadSceneAsync("Menu"); }
};

TEST_F(SceneManagerTest, LoadAskedForWhileABackgroundLoadActivatesIsKept) {
    ASSERT_TRUE(e.System<SceneManager>().LoadNow(0).ok());
    e.FindActive("Logo")->AddComponent<TestLoadOnDestroy>();
    auto op = e.System<SceneManager>().LoadSceneAsync("Level");
    // Activation is left at its default here, so the load completes by itself; the limit of ten
    // frames keeps a stuck one from looping forever.
    for (int i = 0; i < 10 && !op->isDone(); ++i) e.Step(kStep);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(e.activeScene()->name(), "Level");
    // If the manager cleared its pending load only after the unloading, it would wipe out the
    // request for Menu and the scene would stay Level.
    e.StepFrames(10, kStep);
    EXPECT_EQ(e.activeScene()->name(), "Menu");
}

// Leaves an object behind when it is unloaded.
class TestSparkOnDestroy : public Component {
public:
    // Runs when the old scene is on its way out and the new one has not yet taken its place.
    void OnDestroy() override { engine().CreateObject("Spark").AddComponent<TestLifecycle>(); }
};

TEST_F(SceneManagerTest, ObjectMadeWhileTheOldSceneUnloadsLandsInTheNewOne) {
    ASSERT_TRUE(e.System<SceneManager>().LoadNow(0).ok());
    e.FindActive("Logo")->AddComponent<TestSparkOnDestroy>();
    ASSERT_TRUE(e.System<SceneManager>().LoadScene("Menu").ok());
    e.Step(kStep);
    ASSERT_NE(e.activeScene(), nullptr);
    EXPECT_EQ(e.activeScene()->name(), "Menu");
    // Splash must not be kept alive by the object created during its unloading.
    EXPECT_EQ((e.loadedScenes().size() - 1), 1u);
    SceneObject* spark = e.FindActive("Spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->scene(), e.activeScene());
    Take();
    // Being found is not enough: the spark also has to take part in the new scene's frames.
    e.Step(kStep);
    const Lines journal = Take();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Spark.Update"), journal.end());
}

TEST_F(SceneManagerTest, SurvivingObjectKeepsItsStateAndSequenceAcrossLoads) {
    std::string start = dir.Write("start.json", R"({"scene": "Start", "objects": [
        {"name": "Keeper", "components": [{"type": "TestKeeper", "value": 1}],
         "children": [{"name": "Badge", "components": [{"type": "TestLifecycle"}]}]},
        {"name": "Other", "components": [{"type": "TestLifecycle"}]}]})");
    // Goes in front, which moves the other scenes up by one index; the loads below use names and
    // do not notice.
    files.insert(files.begin(), start);
    ASSERT_TRUE(e.System<SceneManager>().SetBuild(files).ok());
    ASSERT_TRUE(e.System<SceneManager>().LoadNow("Start").ok()) << e.System<SceneManager>().lastError();
    SceneObject* keeperObject = e.FindActive("Keeper");
    ASSERT_NE(keeperObject, nullptr);
    Ref<SceneObject> keeper = keeperObject->ref();
    Ref<SceneObject> other = e.FindActive("Other")->ref();
    auto* k = keeperObject->GetComponent<TestKeeper>();
    EXPECT_EQ(keeperObject->scene(), &e.survivorScene());
    // An object of the scene moved under the survivor goes with it.
    SceneObject& carried = e.CreateObject("Carried");
    // Carried starts in the active scene, and the new parent takes it over into the survivor
    // scene.
    ASSERT_TRUE(carried.SetParent(keeperObject));
    Ref<SceneObject> carriedRef = carried.ref();
    e.StepFrames(3, kStep);
    k->value = 42;
    EXPECT_EQ(k->frames, 3);
    Take();

    for (const char* next : {"Menu", "Level"}) {
        SCOPED_TRACE(next);
        ASSERT_TRUE(e.System<SceneManager>().LoadScene(next).ok());
        // The first step ends with the scene change, and the second is a full frame in the new
        // scene.
        e.StepFrames(2, kStep);
        EXPECT_EQ(e.activeScene()->name(), next);
    }
    EXPECT_FALSE(other);
    // Has to come before k is used, as k is a plain pointer that is valid only while the keeper
    // lives.
    ASSERT_TRUE(keeper);
    EXPECT_EQ(k->value, 42);
    // Three frames before the loads and two for each of the two loads: 3 + 2 * 2 = 7.
    EXPECT_EQ(k->frames, 7);  // it never missed a frame
    // The same object as before, not a copy made again under the same name.
    EXPECT_EQ(e.FindActive("Keeper"), keeper.get());
    EXPECT_NE(e.FindActive("Keeper/Badge"), nullptr);
    EXPECT_TRUE(carriedRef);
    EXPECT_EQ(carriedRef->scene(), &e.survivorScene());
    const Lines journal = Take();
    auto count = [&](const std::string& line) { return std::count(journal.begin(), journal.end(), line); };
    EXPECT_EQ(count("Other.OnDestroy"), 1);
    EXPECT_EQ(count("Title.OnDestroy"), 1);
    EXPECT_EQ(count("Badge.OnDestroy"), 0);
    // The first three updates went with the Take() before the loop, so only the four steps of the
    // two loads remain.
    EXPECT_EQ(count("Badge.Update"), 4);
    // Exactly one sequence is running: it was neither stopped by a load nor started a second time.
    EXPECT_EQ(LiveCounter::alive(), 1);
}

}  // namespace
}  // namespace gw::test
