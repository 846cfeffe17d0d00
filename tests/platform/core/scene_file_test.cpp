// Scene files: prefabs merged into their instances, angles read back, and bad files refused whole
// with one message while the loaded scene stays as it was.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/services/scene_manager.h"

namespace gw::test {
namespace {

// Swaps the shared journal for an empty one and returns the old lines. The journal is one static
// vector for the whole process, so a test must call this before the step it wants to observe, or
// it would read lines left by earlier steps and tests.
Lines Take() { return std::exchange(Journal(), {}); }

TEST(SceneFileTest, PrefabsAreMergedIntoTheirInstances) {
    TempDir dir;
    // The two path forms resolve differently. "./hook.json" is looked up beside the prefab that
    // names it, while the scene's "prefabs/crane.json" is looked up under the data root, since the
    // scene itself lies in data/scenes.
    dir.Write("data/prefabs/crane.json", R"({"name": "CranePrefab", "tag": "Machine",
        "components": [{"type": "TestLinks", "value": 1, "speed": 2, "inner": {"ref": "Hook"},
                        "innerLinks": {"ref": "Hook"}}],
        "children": [{"name": "Hook", "prefab": "./hook.json", "position": [0, -1, 0]},
                     {"name": "Cab", "components": [{"type": "TestLinks", "value": 5}]}]})");
    dir.Write("data/prefabs/hook.json", R"({"name": "HookPrefab",
        "components": [{"type": "TestLinks", "value": 10, "inner": {"ref": "Block"}, "outer": {"ref": "."}}],
        "children": [{"name": "Block"}]})");
    // CraneA overrides a little at each depth: one field on its root, a position and a field on
    // the nested Hook, and one child the prefab lacks. CraneB changes only its tag and so shows
    // the prefab's own values.
    std::string scene = dir.Write("data/scenes/yard.json", R"({"scene": "Yard", "objects": [
        {"name": "CraneA", "prefab": "prefabs/crane.json", "position": [5, 0, 0],
         "components": [{"type": "TestLinks", "speed": 7}],
         "children": [{"name": "Hook", "position": [0, -3, 0], "components": [{"type": "TestLinks", "value": 11}]},
                      {"name": "Extra"}]},
        {"name": "CraneB", "prefab": "prefabs/crane.json", "tag": "Spare"},
        {"name": "Lookup", "components": [{"type": "TestLinks", "inner": {"ref": "CraneB/Hook/Block"}}]}]})");
    Engine e;
    e.dataRoot = dir.path() + "/data";
    ASSERT_TRUE(e.System<SceneManager>().LoadFileAdditive(scene).ok()) << e.System<SceneManager>().lastError();

    SceneObject* a = e.FindActive("CraneA");
    ASSERT_NE(a, nullptr);
    // The instance gives no tag, so the prefab's is kept. Its name does replace the prefab's,
    // which is why the lookup is for "CraneA" and not "CranePrefab".
    EXPECT_EQ(a->tag, "Machine");
    EXPECT_EQ(a->node().localPosition(), glm::vec3(5, 0, 0));
    ASSERT_EQ(a->GetComponents<TestLinks>().size(), 1u);  // merged field by field, not added
    auto* aLinks = a->GetComponent<TestLinks>();
    // The instance's component names only speed: value 1 comes from the prefab, and speed 7
    // replaces the prefab's 2.
    EXPECT_EQ(aLinks->value, 1);
    EXPECT_EQ(aLinks->speed, 7.0f);
    std::vector<std::string> names;
    for (SceneObject* c : a->children()) names.push_back(c->name);
    // The prefab's children come first, in file order, and the instance's new ones follow. The
    // instance's "Hook" entry matches a prefab child by name and merges into it, so Hook appears
    // once and keeps its place.
    EXPECT_EQ(names, (std::vector<std::string>{"Hook", "Cab", "Extra"}));

    SceneObject* aHook = a->Find("Hook");
    ASSERT_NE(aHook, nullptr);
    // The outermost file wins. crane.json puts Hook at y -1 and the scene puts it at -3; in the
    // same way hook.json's value 10 becomes the scene's 11.
    EXPECT_EQ(aHook->node().localPosition(), glm::vec3(0, -3, 0));
    ASSERT_EQ(aHook->GetComponents<TestLinks>().size(), 1u);
    EXPECT_EQ(aHook->GetComponent<TestLinks>()->value, 11);
    // References inside a prefab are relative to its root, also in a prefab nested in a prefab.
    EXPECT_EQ(aLinks->inner.get(), aHook);
    EXPECT_EQ(aLinks->innerLinks.get(), aHook->GetComponent<TestLinks>());
    // hook.json writes "Block" and ".", which mean its own child and its own root, although that
    // root is now called Hook and sits under CraneA. Both references also survive the scene's
    // override of value on the same component.
    EXPECT_EQ(aHook->GetComponent<TestLinks>()->inner.get(), a->Find("Hook/Block"));
    EXPECT_EQ(aHook->GetComponent<TestLinks>()->outer.get(), aHook);
    EXPECT_EQ(a->Find("Cab")->GetComponent<TestLinks>()->value, 5);

    // CraneB is built from the same prefab files as CraneA, so these checks would catch overrides
    // of one instance leaking into the other: speed is still 2, Hook is still at y -1 with value
    // 10, and there is no Extra.
    SceneObject* b = e.FindActive("CraneB");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->tag, "Spare");
    EXPECT_EQ(b->GetComponent<TestLinks>()->speed, 2.0f);
    EXPECT_EQ(b->GetComponent<TestLinks>()->inner.get(), b->Find("Hook"));
    EXPECT_EQ(b->Find("Hook")->node().localPosition(), glm::vec3(0, -1, 0));
    EXPECT_EQ(b->Find("Hook")->GetComponent<TestLinks>()->value, 10);
    EXPECT_EQ(b->Find("Extra"), nullptr);
    // A reference written in the scene itself starts at a root object's name. Hook and Block exist
    // only once both prefabs are expanded, so such paths have to be resolved after the merge.
    EXPECT_EQ(e.FindActive("Lookup")->GetComponent<TestLinks>()->inner.get(), b->Find("Hook/Block"));
}

TEST(SceneFileTest, LocalAnglesReadBackAsWritten) {
    TempDir dir;
    std::string scene = dir.Write("angles.json", R"({"objects": [
        {"name": "Boom", "euler": [0, 0, -1]}, {"name": "Arm", "euler": [40, 400, -90]},
        {"name": "Turned", "euler": [360, 720.5, 0]}]})");
    Engine e;
    ASSERT_TRUE(e.System<SceneManager>().LoadFileAdditive(scene).ok()) << e.System<SceneManager>().lastError();
    struct Case {
        const char* name;
        glm::vec3 angles;
    };
    // Each angle reads back wrapped into 0 up to but not including 360: -1 gives 359, 400 gives
    // 40, -90 gives 270, 360 gives 0 and 720.5 gives 0.5. The comparison has no tolerance, so
    // angles recomputed with rounding errors could fail it.
    const Case cases[] = {{"Boom", {0, 0, 359}}, {"Arm", {40, 40, 270}}, {"Turned", {0, 0.5f, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(e.FindActive(c.name)->node().localEulerAngles(), c.angles);
    }
}

// A bad scene file, its one message's parts, and the loaders that must all refuse it.
struct BadCase {
    const char* name;
    // The JSON text itself, not a path; the test writes it over bad.json.
    std::string file;
    // Every entry must occur somewhere in the error; their order is not checked.
    std::vector<std::string> mentions;
};

std::string WithArm(const std::string& armKeys) {
    return R"({"scene": "Bad", "objects": [
        {"name": "Early", "components": [{"type": "TestLifecycle"}]},
        {"name": "Root", "children": [{"name": "Arm", )" + armKeys + "}]}]}";
}

// Wraps inner in the given number of open and close pairs: Nested(3, "[", "1", "]") gives
// "[[[1]]]". With zero levels it returns inner unchanged.
std::string Nested(int levels, const std::string& open, const std::string& inner, const std::string& close) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += open;
    s += inner;
    for (int i = 0; i < levels; ++i) s += close;
    return s;
}

std::vector<BadCase> BadCases() {
    // 150 objects exceed the limit of 128. Each level opens one brace and one bracket, about 300
    // in all, which stays under the text limit of 512, so the object limit is the one that
    // reports.
    const std::string deepChildren = Nested(150, R"({"name": "a", "children": [)", "", "]}");
    // The numbers sit just past different limits: 2147483648 is one more than the largest 32-bit
    // int, -1e19 does not fit even 64 bits, and 1e39 fits a double but not a float, whose largest
    // value is about 3.4e38. Only 1e999 is too large for a double, so its message comes from
    // parsing the number and not from a field check.
    return {
        // Hostile files: numbers past what their field holds, nesting, fan-out, paths out of the data.
        {"number past the double range in a prefab", WithArm(R"("prefab": "prefabs/huge.json")"),
         {"Root/Arm", "prefabs/huge.json", "huge.json:2", "number overflow parsing '1e999'"}},
        {"int past its range", WithArm(R"("components": [{"type": "TestLinks", "value": 2147483648}])"),
         {"Root/Arm", "field 'value' of TestLinks: 2147483648 is out of range [-2147483648, 2147483647]"}},
        {"float beyond an int's range", WithArm(R"("components": [{"type": "TestLinks", "value": -1e19}])"),
         {"Root/Arm", "-1e+19 is out of range"}},
        {"fraction for an int", WithArm(R"("components": [{"type": "TestLinks", "value": 2.5}])"),
         {"Root/Arm", "expected a whole number, not 2.5"}},
        {"float past its range", WithArm(R"("components": [{"type": "TestLinks", "speed": 1e39}])"),
         {"Root/Arm", "field 'speed' of TestLinks: 1e+39 is out of range"}},
        {"position past the float range", WithArm(R"("position": [0, -1e300, 0])"), {"Root/Arm", "element 1: -1e+300"}},
        {"objects nested past the limit", WithArm(R"("children": [)" + deepChildren + "]"),
         {"Root/Arm/a/a", "objects nested deeper than 128 levels"}},
        {"field value nested past the limit",
         WithArm(R"("components": [{"type": "TestLinks", "value": )" + Nested(40, "[", "1", "]") + "}]"),
         {"Root/Arm", "TestLinks: field values nested deeper than 32 levels"}},
        {"text nested past the limit", WithArm(R"("tag": )" + Nested(600, "[", "", "]")),
         {"bad.json:3", "nested deeper than 512 levels"}},
        {"prefab fan-out", WithArm(R"("prefab": "prefabs/fan0.json")"),
         {"Root/Arm", "prefabs/fan0.json", "grows past 100000 objects"}},
        {"prefab out of the scene's folder", WithArm(R"("prefab": "../../../../../../../../etc/hostname")"),
         {"Root/Arm", "leads outside the data folder and the scene's folder"}},
        {"prefab out of the data folder", WithArm(R"("prefab": "prefabs/../../../../../../../../etc/hostname")"),
         {"Root/Arm", "leads outside the data folder and the scene's folder"}},
        {"bad field inside a prefab", WithArm(R"("prefab": "prefabs/outer_bad.json")"),
         {"Root/Arm/In (from prefab ", "prefabs/inner_bad.json): unknown field 'colour' of TestLinks"}},

        {"unknown type", WithArm(R"("components": [{"type": "TestNope"}])"), {"Root/Arm", "TestNope"}},
        {"unknown field", WithArm(R"("components": [{"type": "TestLinks", "colour": 1}])"), {"Root/Arm", "colour"}},
        {"unknown operation",
         WithArm(R"("components": [{"type": "TestLinks", "onHit": [{"target": {"ref": "Root"}, "call": "TestLinks.Explode"}]}])"),
         {"Root/Arm", "Explode"}},
        {"unknown enumeration value", WithArm(R"("components": [{"type": "TestLinks", "mode": "Sideways"}])"),
         {"Root/Arm", "Sideways"}},
        {"unknown object path", WithArm(R"("components": [{"type": "TestLinks", "inner": {"ref": "Root/Missing"}}])"),
         {"Root/Arm", "Root/Missing"}},
        {"unknown binding target",
         WithArm(R"("components": [{"type": "TestLinks", "onHit": [{"target": {"ref": "Nowhere"}, "call": "SetActive", "arg": true}]}])"),
         {"Root/Arm", "Nowhere"}},
        {"reference to a missing component", WithArm(R"("components": [{"type": "TestLinks", "innerLinks": {"ref": "Root"}}])"),
         {"Root/Arm", "TestLinks"}},
        {"unknown object key", WithArm(R"("colour": [1, 0, 0])"), {"Root/Arm", "colour"}},
        {"bad vector", WithArm(R"("position": [1, 0])"), {"Root/Arm", "position"}},
        {"missing prefab", WithArm(R"("prefab": "prefabs/none.json")"), {"Root/Arm", "prefabs/none.json"}},
        {"absolute prefab path", WithArm(R"("prefab": "/etc/hostname")"), {"Root/Arm", "/etc/hostname"}},
        {"broken prefab inside a prefab", WithArm(R"("prefab": "prefabs/outer.json")"),
         {"Root/Arm", "prefabs/outer.json", "inner.json:2", "broken JSON"}},
        {"prefab that includes itself", WithArm(R"("prefab": "prefabs/loop.json")"),
         {"Root/Arm", "prefabs/loop.json", "includes itself"}},
        {"unknown scene key", R"({"scene": "Bad", "objectz": []})", {"objectz"}},
        {"broken JSON", "{\"scene\": \"Bad\",\n \"objects\": [\n {\"name\": \"X\",, }]}", {"bad.json:3", "broken JSON"}},
    };
}

TEST(SceneFileTest, BadFileIsRefusedWholeAndTheLoadedSceneStays) {
    // The trace prints these as 0, 1 and 2, in this order.
    enum class Loader { Now, AtFrameEnd, Background };
    for (const BadCase& c : BadCases()) {
        // Each case and loader pair gets its own folder and engine, so no error, log line or
        // loaded scene carries over from the pair before.
        for (Loader loader : {Loader::Now, Loader::AtFrameEnd, Loader::Background}) {
            SCOPED_TRACE(testing::Message() << c.name << ", loader " << static_cast<int>(loader));
            TempDir dir;
            // The value 7 differs from the field's default of 0, so a Keeper that was rebuilt
            // without its data would show up at the end.
            std::string good = dir.Write("good.json", R"({"scene": "Good", "objects": [
                {"name": "Keeper", "components": [{"type": "TestLifecycle", "value": 7}]}]})");
            // Valid at first, so that SetBuild accepts the list. Its scene name "Bad" is what the
            // LoadScene call below asks for.
            std::string bad = dir.Write("bad.json", R"({"scene": "Bad"})");
            dir.Write("prefabs/outer.json", R"({"name": "O", "children": [{"name": "In", "prefab": "./inner.json"}]})");
            // The error is on the second line, which gives "inner.json:2" in the expected message.
            dir.Write("prefabs/inner.json", "{\"name\": \"I\",\n \"tag\": }");
            dir.Write("prefabs/loop.json", R"({"name": "L", "children": [{"name": "C", "prefab": "./loop.json"}]})");
            dir.Write("prefabs/huge.json", "{\"name\": \"H\",\n \"position\": [1e999, 0, 0]}");
            dir.Write("prefabs/outer_bad.json", R"({"name": "O", "children": [{"name": "In", "prefab": "./inner_bad.json"}]})");
            dir.Write("prefabs/inner_bad.json", R"({"name": "I", "components": [{"type": "TestLinks", "colour": 1}]})");
            // Ten small files, each copying the next four times: 4^9 objects.
            for (int i = 0; i < 10; ++i) {
                std::string children;
                // The last file, fan9, gets no children, because i < 9 fails; otherwise it would
                // name a fan10.json that does not exist. The ninth level alone would hold 4^9 =
                // 262144 objects, well past the limit of 100000.
                for (int k = 0; i < 9 && k < 4; ++k)
                    children += std::string(k ? ", " : "") + R"({"name": "c)" + std::to_string(k) + R"(", "prefab": "./fan)" +
                                std::to_string(i + 1) + R"(.json"})";
                dir.Write("prefabs/fan" + std::to_string(i) + ".json", R"({"name": "F", "children": [)" + children + "]}");
            }
            Engine e;
            e.dataRoot = dir.path();
            ASSERT_TRUE(e.System<SceneManager>().SetBuild({good, bad}).ok());
            ASSERT_TRUE(e.System<SceneManager>().LoadNow(0).ok()) << e.System<SceneManager>().lastError();
            // Runs one frame so that Keeper's first handlers are done before the journal is
            // emptied below.
            e.Step(0.02f);
            // A Ref and not a raw pointer, so that a destroyed Keeper makes the later check fail
            // instead of leaving a dangling pointer.
            Ref<SceneObject> keeper = e.FindActive("Keeper")->ref();
            dir.Write("bad.json", c.file);  // the file went bad after the build was read
            const size_t logBefore = e.log().Lines().size();
            Take();

            if (loader == Loader::Now) {
                // The immediate loader reports through its return value, which must be the same
                // text as lastError().
                Status s = e.System<SceneManager>().LoadNow(1);
                ASSERT_FALSE(s.ok());
                EXPECT_EQ(s.error(), e.System<SceneManager>().lastError());
            } else if (loader == Loader::AtFrameEnd) {
                // This call only queues the load, so it succeeds although the file is bad. The
                // failure comes during the following step and is visible only in lastError() and
                // the log.
                ASSERT_TRUE(e.System<SceneManager>().LoadScene("Bad").ok());
                e.Step(0.02f);
            } else {
                auto op = e.System<SceneManager>().LoadSceneAsync(1);
                // Steps until the operation ends, with a cap of 20 frames so that a load that
                // never finishes fails the test instead of hanging it. A failed operation must
                // also count as done.
                for (int i = 0; i < 20 && !op->isDone(); ++i) e.Step(0.02f);
                EXPECT_TRUE(op->isDone());
                EXPECT_TRUE(op->failed());
                EXPECT_EQ(op->error(), e.System<SceneManager>().lastError());
            }
            const std::string& error = e.System<SceneManager>().lastError();
            EXPECT_EQ(error.rfind(bad, 0), 0u) << error;  // starts with the file
            for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
            // Exactly one new log line: a second message about the same failure, or none at all,
            // is an error here.
            ASSERT_EQ(e.log().Lines().size(), logBefore + 1);
            EXPECT_EQ(e.log().Lines().back(), error);

            // Take() emptied the journal just before the load, so these lines come from the
            // refused load alone. Any handler of Early, even Awake, means that part of the bad
            // scene was brought to life.
            for (const std::string& line : Take()) {
                EXPECT_EQ(line.rfind("Early.", 0), std::string::npos) << "the bad scene ran: " << line;
                EXPECT_NE(line, "Keeper.OnDestroy");
            }
            ASSERT_TRUE(keeper);
            EXPECT_EQ(keeper->GetComponent<TestLifecycle>()->value, 7);
            ASSERT_NE(e.activeScene(), nullptr);
            EXPECT_EQ(e.activeScene()->name(), "Good");
            // The list is expected to hold one entry besides Good, hence the subtraction. A
            // half-loaded Bad left in it would make the result 2.
            EXPECT_EQ((e.loadedScenes().size() - 1), 1u);
            // Keeper's TestLifecycle is the only component that may exist; one left over from
            // Early or Arm would raise the count.
            EXPECT_EQ(e.liveComponentCount(), 1);
        }
    }
}

}  // namespace
}  // namespace gw::test
