// When the engine calls each handler: Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate,
// OnDisable, for objects made from code and for loaded scenes.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/services/scene_manager.h"

namespace gw::test {

// The scenes loaded below name this component by its type string.
GW_REGISTER_COMPONENT(TestLifecycle)

namespace {


class EngineLifecycleTest : public ::testing::Test {
protected:
    // The journal is shared by all tests, so lines left by an earlier one would show up in the
    // first Take.
    void SetUp() override { Journal().clear(); }
    // The journal since the last call.
    Lines Take() { return std::exchange(Journal(), {}); }
};

// Awake and OnEnable run inside AddComponent, as a pair for each object. Start waits for the next
// Step, where one handler runs on all objects before the next handler begins.
TEST_F(EngineLifecycleTest, HandlersRunInFrameOrderAcrossObjects) {
    Engine e;
    e.CreateObject("A").AddComponent<TestLifecycle>();
    e.CreateObject("B").AddComponent<TestLifecycle>();
    EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    e.Step(kStep);
    EXPECT_EQ(Take(), (Lines{"A.Start", "B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                             "A.LateUpdate", "B.LateUpdate"}));
    e.Step(kStep);
    EXPECT_EQ(Take(), (Lines{"A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update", "A.LateUpdate",
                             "B.LateUpdate"}));
}

TEST_F(EngineLifecycleTest, InactiveObjectWakesWhenFirstActiveAndGetsNoCallsWhileInactive) {
    const Lines frame = {"O.FixedUpdate", "O.Update", "O.LateUpdate"};
    for (bool viaParent : {false, true}) {
        SCOPED_TRACE(viaParent ? "parent switched" : "object switched");
        // Drops whatever the previous round left in the journal.
        Take();
        Engine e;
        SceneObject& parent = e.CreateObject("P");
        SceneObject& o = e.CreateObject("O");
        o.SetParent(&parent);
        SceneObject& switched = viaParent ? parent : o;
        // Switched off before the component is added, because adding it to an active object would
        // run Awake at once.
        switched.SetActive(false);
        o.AddComponent<TestLifecycle>();
        e.StepFrames(3, kStep);
        EXPECT_EQ(Take(), Lines{});
        EXPECT_EQ(e.FindObjectOfType<TestLifecycle>(), nullptr);

        // The handlers run within SetActive itself, before any Step, whether the object or its
        // parent is switched.
        switched.SetActive(true);
        EXPECT_EQ(Take(), (Lines{"O.Awake", "O.OnEnable"}));
        e.Step(kStep);
        Lines first = {"O.Start"};
        first.insert(first.end(), frame.begin(), frame.end());
        EXPECT_EQ(Take(), first);

        switched.SetActive(false);
        EXPECT_EQ(Take(), Lines{"O.OnDisable"});
        e.StepFrames(3, kStep);
        EXPECT_EQ(Take(), Lines{});
        switched.SetActive(true);
        EXPECT_EQ(Take(), Lines{"O.OnEnable"});  // no second Awake
        e.Step(kStep);
        EXPECT_EQ(Take(), frame);  // no second Start
    }
}

// A Start that is still due survives deactivation. It runs in the first frame after the object is
// active again, following a second OnEnable but no second Awake.
TEST_F(EngineLifecycleTest, StartWaitsWhileTheObjectIsDeactivatedBeforeItsFirstFrame) {
    Engine e;
    SceneObject& o = e.CreateObject("O");
    o.AddComponent<TestLifecycle>();
    o.SetActive(false);
    EXPECT_EQ(Take(), (Lines{"O.Awake", "O.OnEnable", "O.OnDisable"}));
    e.StepFrames(2, kStep);
    EXPECT_EQ(Take(), Lines{});
    o.SetActive(true);
    e.Step(kStep);
    EXPECT_EQ(Take(), (Lines{"O.OnEnable", "O.Start", "O.FixedUpdate", "O.Update", "O.LateUpdate"}));
}

TEST_F(EngineLifecycleTest, DisabledComponentAwakesButGetsNothingElseUntilEnabled) {
    TempDir dir;
    // The component is disabled in the scene data because AddComponent on an active object would
    // have run OnEnable before code could switch it off.
    std::string file = dir.Write("s.json", R"({"objects": [
        {"name": "O", "components": [{"type": "TestLifecycle", "enabled": false}]}]})");
    Engine e;
    ASSERT_TRUE(e.System<SceneManager>().LoadFileAdditive(file).ok()) << e.System<SceneManager>().lastError();
    EXPECT_EQ(Take(), Lines{"O.Awake"});
    e.StepFrames(3, kStep);
    EXPECT_EQ(Take(), Lines{});

    // A disabled component on an active object is still found by type, unlike one on an inactive
    // object.
    auto* c = e.FindObjectOfType<TestLifecycle>();
    ASSERT_NE(c, nullptr);
    c->SetEnabled(true);
    EXPECT_EQ(Take(), Lines{"O.OnEnable"});
    e.Step(kStep);
    EXPECT_EQ(Take(), (Lines{"O.Start", "O.FixedUpdate", "O.Update", "O.LateUpdate"}));
    c->SetEnabled(false);
    EXPECT_EQ(Take(), Lines{"O.OnDisable"});
    e.StepFrames(2, kStep);
    EXPECT_EQ(Take(), Lines{});
    EXPECT_FALSE(c->isActiveAndEnabled());
}

TEST_F(EngineLifecycleTest, ComponentDisabledFromCodeBeforeActivationStillAwakes) {
    Engine e;
    SceneObject& o = e.CreateObject("O");
    // Keeping the object inactive delays Awake, which leaves room to disable the component first.
    // Activation then runs Awake alone.
    o.SetActive(false);
    o.AddComponent<TestLifecycle>()->SetEnabled(false);
    o.SetActive(true);
    EXPECT_EQ(Take(), Lines{"O.Awake"});
    e.Step(kStep);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(EngineLifecycleTest, LoadedSceneWakesAtLoadAndStartsBeforeTheFirstPhysicsStep) {
    TempDir dir;
    // Hidden carries the same component but is inactive, so its name must not appear in the
    // journal, neither at load nor in the first frame.
    std::string file = dir.Write("s.json", R"({"objects": [
        {"name": "A", "components": [{"type": "TestLifecycle"}],
         "children": [{"name": "Hidden", "active": false, "components": [{"type": "TestLifecycle"}]}]},
        {"name": "B", "components": [{"type": "TestLifecycle"}]}]})");
    Engine e;
    ASSERT_TRUE(e.System<SceneManager>().LoadFileAdditive(file).ok()) << e.System<SceneManager>().lastError();
    // Taken before any Step, so these calls were made during the load.
    EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    e.Step(kStep);
    EXPECT_EQ(Take(), (Lines{"A.Start", "B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                             "A.LateUpdate", "B.LateUpdate"}));
}

// AddComponent already ran Awake and OnEnable, so teardown still owes OnDisable and OnDestroy,
// also when only the parent is destroyed. The journal is read after the Step, so the test does not
// fix when within that span teardown happens.
TEST_F(EngineLifecycleTest, ObjectDestroyedBeforeItsFirstFrameNeverStarts) {
    for (bool viaParent : {false, true}) {
        SCOPED_TRACE(viaParent ? "parent destroyed" : "object destroyed");
        Take();
        Engine e;
        SceneObject& parent = e.CreateObject("P");
        SceneObject& o = e.CreateObject("O");
        o.SetParent(&parent);
        o.AddComponent<TestLifecycle>();
        e.Destroy(viaParent ? parent : o);
        e.Step(kStep);
        EXPECT_EQ(Take(), (Lines{"O.Awake", "O.OnEnable", "O.OnDisable", "O.OnDestroy"}));
    }
}

// A component added in a physics step misses that frame's FixedUpdate but gets its Update. One
// added in Update or LateUpdate gets nothing more until the next frame, where Start comes before
// FixedUpdate.
TEST_F(EngineLifecycleTest, ComponentAddedDuringAFrameStartsBeforeItsFirstUpdate) {
    struct Case {
        const char* addedIn;
        Lines firstFrame, secondFrame;
    };
    const Lines full = {"N.FixedUpdate", "N.Update", "N.LateUpdate"};
    const Case cases[] = {
        // Added in a physics step: started after the steps, so its first Update is in this frame.
        {"FixedUpdate", {"N.Awake", "N.OnEnable", "N.Start", "N.Update", "N.LateUpdate"}, full},
        {"Update", {"N.Awake", "N.OnEnable"}, {"N.Start", "N.FixedUpdate", "N.Update", "N.LateUpdate"}},
        {"LateUpdate", {"N.Awake", "N.OnEnable"}, {"N.Start", "N.FixedUpdate", "N.Update", "N.LateUpdate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.addedIn);
        Engine e;
        auto* hooks = e.CreateObject("Spawner").AddComponent<TestHooks>();
        SceneObject& n = e.CreateObject("N");
        // Gets the spawner's own Start out of the way, so the next Step is an ordinary frame for
        // it.
        e.Step(kStep);  // the spawner's Start
        bool done = false;
        auto add = [&](TestHooks&) {
            // The hook runs again in the second frame; exchange returns the old value, so only the
            // first call adds a component.
            if (!std::exchange(done, true)) n.AddComponent<TestLifecycle>();
        };
        // The conditional below yields the chosen hook itself rather than a copy, so the
        // assignment installs the function there and the other two hooks stay as they were.
        std::string where = c.addedIn;
        (where == "FixedUpdate" ? hooks->fixedUpdate : where == "Update" ? hooks->update : hooks->lateUpdate) = add;
        // Clears the journal so that the two frames compared below hold only N's calls.
        Take();
        e.Step(kStep);
        EXPECT_EQ(Take(), c.firstFrame);
        e.Step(kStep);
        EXPECT_EQ(Take(), c.secondFrame);
    }
}

}  // namespace
}  // namespace gw::test
