/*
 * Drives the scenario runner end to end: each test writes scene and scenario JSON into a temporary
 * folder, runs it through RunScenarioFile and judges the exit code and the text written. The tests
 * hold the runner to three codes: 0 when the checks pass, 1 when a check fails and 2 when the
 * scenario or a scene is unusable. Steps reach the ScenarioProbe and DragProbe components in
 * kLevel, whose counters and log lines come back through value paths, "print" and "expect_log".
 * Run wraps a list of steps into a document and RunText writes and runs it, so both need the
 * folder and scenes that SetUp makes.
 */
#include "app/scenario/runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "scenario_probe.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// A probe under a root, an inactive tagged object and a UI canvas with a button, a button bound to
// a two-argument operation, an inactive cover over the first button, a draggable item and a drop slot.
constexpr const char* kLevel = R"({"scene": "Level", "objects": [
  {"name": "Probe", "position": [1, 2, 3], "components": [{"type": "ScenarioProbe"}],
   "children": [{"name": "Arm", "position": [0, 1, 0], "euler": [0, 0, -1]}]},
  {"name": "Other", "active": false, "tag": "Player", "layer": "Water"},
  {"name": "Loader", "components": [{"type": "SceneLoader", "sceneName": "Second"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
    {"name": "Go", "components": [
       {"type": "RectTransform", "anchoredPosition": [-300, 0], "size": [100, 50]}, {"type": "Image"},
       {"type": "Button", "onClick": [{"target": {"ref": "Probe"}, "call": "ScenarioProbe.Bump"}]}]},
    {"name": "Pair", "components": [
       {"type": "RectTransform", "anchoredPosition": [0, 200], "size": [100, 50]}, {"type": "Image"},
       {"type": "Button", "onClick": [{"target": {"ref": "Probe"}, "call": "ScenarioProbe.Label", "args": ["Pat", 2.5]}]}]},
    {"name": "Cover", "active": false, "components": [
       {"type": "RectTransform", "anchoredPosition": [-300, 0], "size": [400, 400]}, {"type": "Image"}]},
    {"name": "Slot", "components": [
       {"type": "RectTransform", "anchoredPosition": [300, 0]}, {"type": "Image"}, {"type": "DragProbe"}]},
    {"name": "Item", "components": [
       {"type": "RectTransform"}, {"type": "Image"}, {"type": "DragProbe"}]}]}]})";

// What one run left behind: the exit code, and the whole text, which the assertions also print to
// explain a mismatch.
struct Outcome {
    int code;
    std::string out;
};

// The folder name joins the process id and the test name, so tests running side by side in
// separate processes do not overwrite each other's files.
class ScenarioRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("gw_scenario_" + std::to_string(getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so a folder left by a run that never reached TearDown has to go
        // before the new files are written.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Write("level.json", kLevel);
        Write("second.json", R"({"scene": "Second", "objects": [{"name": "Board"}]})");
        // A static outlives both the scene and the run. The "set" test leaves 11 in it while
        // another expects 7, so without this reset results would depend on test order within one
        // process.
        ScenarioProbe::shared = 7;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // runner opens the file. An existing file is replaced, which lets a test swap second.json for
    // a bad one.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

    // Takes a complete document, which lets a test pass broken JSON or wrong top-level keys. Each
    // call replaces s.scenario.json, so one test can run many scenarios in turn, each with its own
    // output stream.
    Outcome RunText(const std::string& scenario) {
        Write("s.scenario.json", scenario);
        std::ostringstream out;
        int code = RunScenarioFile((dir_ / "s.scenario.json").string(), out);
        return {code, out.str()};
    }
    // A scenario over level.json and second.json with these steps (a JSON array's inside).
    Outcome Run(const std::string& steps, const std::string& extraKeys = "") {
        // Both strings are pasted in as they stand: extraKeys must end with a comma because
        // "steps" follows it, while steps must not end with one. For example, extraKeys of "seed":
        // 99, followed by a space gives "seed": 99, "steps": [...].
        return RunText(R"({"build": ["level.json", "second.json"], )" + extraKeys + R"("steps": [)" + steps + "]}");
    }

    fs::path dir_;
};

TEST_F(ScenarioRunnerTest, LogLinesAndPrintedValuesAppearInOrder) {
    // Arm is stored with a z angle of -1 and must print as 359, since angles read back in the
    // range from 0 up to 360. The second Bump comes after the print to show that log lines and
    // printed values share one stream.
    auto r = Run(R"({"call": "Probe", "method": "ScenarioProbe.Bump"},
                    {"print": ["Probe:ScenarioProbe.count", "Probe:ScenarioProbe.speed", "Probe/Arm:localEuler",
                               "Probe:position.y", "Other:tag", "Probe:ScenarioProbe.record", "scene:active"]},
                    {"call": "Probe", "method": "ScenarioProbe.Bump"})");
    ASSERT_EQ(r.code, 0) << r.out;
    // The nine lines are searched for as one string, so this fails on a wrong order and also on
    // any extra line between them.
    EXPECT_NE(r.out.find("bump 1\n"
                         "= Probe:ScenarioProbe.count 1\n"
                         "= Probe:ScenarioProbe.speed 0.5\n"
                         "= Probe/Arm:localEuler [0,0,359]\n"
                         "= Probe:position.y 2\n"
                         "= Other:tag \"Player\"\n"
                         "= Probe:ScenarioProbe.record {\"name\":\"\",\"weight\":0}\n"
                         "= scene:active \"Level\"\n"
                         "bump 2\n"),
              std::string::npos)
        << r.out;
}

// Arm's world position is its parent's [1, 2, 3] plus its own [0, 1, 0], giving [1, 3, 3], while
// localPosition.y stays 1. Inactive objects still resolve by path and count in "objects:", a
// top-level object has "" as its parent, and a setting that was never given reads as null rather
// than ending the run. List parts can be written as values[1] or values.2, both counted from zero.
TEST_F(ScenarioRunnerTest, EveryKindOfValuePathReadsAndCompares) {
    auto r = Run(R"({"frames": 1}, {"expect": {
        "Probe:position": [1, 2, 3], "Probe:position.z": 3, "Probe/Arm:position": {"near": [1, 3, 3], "tol": 1e-6},
        "Probe/Arm:localPosition.y": 1, "Probe/Arm:localEuler.z": 359, "Probe:localScale": [1, 1, 1],
        "Probe:active": true, "Other:active": false, "Other:activeInHierarchy": false, "Other:layer": "Water",
        "Probe/Arm:parent": "Probe", "Probe:parent": "",
        "Probe:ScenarioProbe.speed": 0.5, "Probe:ScenarioProbe.offset.y": 2, "Probe:ScenarioProbe.values[1]": 20,
        "Probe:ScenarioProbe.values.2": 30, "Probe:ScenarioProbe.record.weight": 0, "Probe:ScenarioProbe.kind": "Plain",
        "Probe:ScenarioProbe.target": null, "Probe:ScenarioProbe.shared": 7, "Probe:ScenarioProbe.enabled": true,
        "Canvas/Go:Image.alpha": 1, "Canvas/Go:Image.color.a": 1, "Canvas/Go:Button.interactable": true,
        "Canvas/Go:RectTransform.anchoredPosition": [-300, 0], "Canvas:Canvas.enabled": true,
        "time:scale": 1, "scene:active": "Level", "settings:level": 3, "settings:name": "x", "settings:none": null,
        "audio:paused": false, "app:opened_urls": {"length": 0}, "app:quit": false,
        "scene:build_index": 0, "objects:Arm": 1, "objects:Other": 1, "objects:Nobody": 0,
        "app:activity_indicator": false, "app:sleep_timeout": "system",
        "Other:tag": {"starts": "Pl"}, "Other:layer": {"contains": "ate"}, "Probe:ScenarioProbe.values": {"has": 20}}})",
                 R"("settings": {"level": 3, "name": "x"}, )");
    EXPECT_EQ(r.code, 0) << r.out;
}

// Updates are seconds times frame rate and fixed steps are seconds times physics rate: 2.5 s at 60
// and 50 gives 150 and 125. The rates differ in two cases, so a runner that tied one physics step
// to each frame would fail.
TEST_F(ScenarioRunnerTest, FramesAndSecondsStepExactlyOneFrameRateEach) {
    struct Case {
        int frameRate, physicsRate;
        double seconds;
        int updates, fixedSteps;
    } cases[] = {{50, 50, 1.5, 75, 75}, {60, 50, 2.5, 150, 125}, {60, 60, 1.0 / 60, 1, 1}, {30, 60, 0.1, 3, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frameRate) + " fps, " + std::to_string(c.physicsRate) + " steps/s");
        // std::to_string keeps six decimals, so 1/60 reaches the scenario as 0.016667, which is
        // 1.00002 frames at 60 fps. It must still count as exactly one frame, so rounding the
        // frame count up would break this case.
        auto r = Run(R"({"seconds": )" + std::to_string(c.seconds) + R"(}, {"expect": {"Probe:ScenarioProbe.updates": )" +
                         std::to_string(c.updates) + R"(, "Probe:ScenarioProbe.fixedSteps": )" + std::to_string(c.fixedSteps) + "}}",
                     R"("frame_rate": )" + std::to_string(c.frameRate) + R"(, "physics_rate": )" +
                         std::to_string(c.physicsRate) + ", ");
        EXPECT_EQ(r.code, 0) << r.out;
    }
}

// The probe counts key 55 in Update, so three frames with a count of 1 show that the press lasts a
// single frame. It stores the axis in FixedUpdate, so frames must pass between an "axis" step and
// its check; the five further frames show that the value is held without being set again.
TEST_F(ScenarioRunnerTest, KeyIsDownForOneFrameAndAxisHoldsUntilChanged) {
    auto r = Run(R"({"key": 55}, {"frames": 3}, {"expect": {"Probe:ScenarioProbe.keyFrames": 1}},
                    {"axis": "Lift", "value": -1}, {"frames": 2}, {"expect": {"Probe:ScenarioProbe.axisSeen": -1}},
                    {"frames": 5}, {"expect": {"Probe:ScenarioProbe.axisSeen": -1}},
                    {"axis": "Lift", "value": 0}, {"frames": 2}, {"expect": {"Probe:ScenarioProbe.axisSeen": 0}})");
    EXPECT_EQ(r.code, 0) << r.out;
    // No key or button holds an axis part way or past its end.
    for (const char* value : {"0.25", "-3", "0.99"}) {
        SCOPED_TRACE(value);
        auto bad = Run(std::string(R"({"axis": "Lift", "value": )") + value + "}");
        // A value the axis cannot take is an error in the scenario, hence 2, and not a failed
        // check, which would give 1.
        EXPECT_EQ(bad.code, 2) << bad.out;
        EXPECT_NE(bad.out.find("must be -1, 0 or 1"), std::string::npos) << bad.out;
    }
}

// "Bump" names two operations: without "arg" it adds 1 and with 3 it adds 3, so count ends at 4.
// The whole number 2 must also fit SetSpeed's float, and a {"ref": ...} argument must arrive as
// the object itself. SetActive has no component prefix because it belongs to the object.
TEST_F(ScenarioRunnerTest, CallPicksTheOverloadByItsArgument) {
    auto r = Run(R"({"call": "Probe", "method": "ScenarioProbe.Bump"}, {"call": "Probe", "method": "ScenarioProbe.Bump", "arg": 3},
                    {"call": "Probe", "method": "ScenarioProbe.SetSpeed", "arg": 2},
                    {"call": "Probe", "method": "ScenarioProbe.Rename", "arg": "Rex"},
                    {"call": "Probe", "method": "ScenarioProbe.Aim", "arg": {"ref": "Probe/Arm"}},
                    {"call": "Other", "method": "SetActive", "arg": true},
                    {"expect": {"Probe:ScenarioProbe.count": 4, "Probe:ScenarioProbe.speed": 2,
                                "Probe:ScenarioProbe.record.name": "Rex", "Probe:ScenarioProbe.target": {"ref": "Probe/Arm"},
                                "Other:active": true}})");
    EXPECT_EQ(r.code, 0) << r.out;
}

// The click runs the binding stored on the Pair button in kLevel, whose own arguments "Pat" and
// 2.5 replace the "Rex" and 3 that the direct call wrote. Seeing both results shows that each
// route passes the two arguments in order.
TEST_F(ScenarioRunnerTest, TwoArgumentOperationsTakeArgsInCallsAndBindings) {
    auto r = Run(R"({"call": "Probe", "method": "ScenarioProbe.Label", "args": ["Rex", 3]},
                    {"expect": {"Probe:ScenarioProbe.record": {"name": "Rex", "weight": 3}}},
                    {"click": "Canvas/Pair"},
                    {"expect": {"Probe:ScenarioProbe.record": {"name": "Pat", "weight": 2.5}}})");
    EXPECT_EQ(r.code, 0) << r.out;
    // Argument order counts: the same two kinds swapped match no operation, and the message names
    // the kinds as they were given.
    auto wrong = Run(R"({"call": "Probe", "method": "ScenarioProbe.Label", "args": [3, "Rex"]})");
    EXPECT_EQ(wrong.code, 2);
    EXPECT_NE(wrong.out.find("takes no int and string arguments"), std::string::npos) << wrong.out;
}

// Tap, click and a pointer down and up each press the button once, giving bumps 1 to 3. Cover is
// 400 by 400, centred where the 100 by 50 Go is, and comes later among the canvas's children, so
// once active it takes the same presses and no "bump 4" may appear. A path only picks the place to
// press; it does not deliver the press straight to the named element.
TEST_F(ScenarioRunnerTest, PressesByPathGoToWhatLiesOnTopOfTheElement) {
    auto r = Run(R"({"frames": 1}, {"tap": "Canvas/Go"}, {"click": "Canvas/Go"},
                    {"pointer": "down", "at": "Canvas/Go"}, {"pointer": "up", "at": "Canvas/Go"},
                    {"expect_log": ["bump 1", "bump 2", "bump 3"]},
                    {"call": "Canvas/Cover", "method": "SetActive", "arg": true},
                    {"tap": "Canvas/Go"}, {"click": "Canvas/Go"},
                    {"pointer": "down", "at": "Canvas/Go"}, {"pointer": "up", "at": "Canvas/Go"},
                    {"expect_log": {"none": "bump 4"}})");
    EXPECT_EQ(r.code, 0) << r.out;
}

TEST_F(ScenarioRunnerTest, InOrderFindsEachLineAfterThePreviousOne) {
    // Ends with a comma so that a check can be appended directly. It logs "bump 1" and then "bump
    // 2".
    const std::string bumps = R"({"call": "Probe", "method": "ScenarioProbe.Bump"}, {"call": "Probe", "method": "ScenarioProbe.Bump"}, )";
    EXPECT_EQ(Run(bumps + R"({"expect_log": {"in_order": ["bump 1", "bump 2"]}})").code, 0);
    // Both lines are in the log, but no "bump 1" follows "bump 2", so the check fails and names
    // the line it could not find after the previous one.
    auto r = Run(bumps + R"({"expect_log": {"in_order": ["bump 2", "bump 1"]}})");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("\"bump 1\" in order"), std::string::npos) << r.out;
    // One window for consecutive checks: the second sees the same lines as the first.
    EXPECT_EQ(Run(bumps + R"({"expect_log": "bump 2"}, {"expect_log": {"in_order": ["bump 1", "bump 2"]}})").code, 0);
}

// Disabling the probe before the two frames leaves updates at 0, which also shows that loading the
// scene and the "set" steps run no Update. Single parts change without disturbing their
// neighbours: offset becomes [1, 9, 3], and alpha 0.25 shows up as the fourth part of the colour.
// Moving Probe to [4, 5, 6] carries its child Arm to [4, 6, 6].
TEST_F(ScenarioRunnerTest, SetWritesFieldsPartsReferencesStaticsAndTheEnabledFlag) {
    auto r = Run(R"({"set": "Probe", "field": "ScenarioProbe.count", "value": 4},
                    {"set": "Probe", "field": "ScenarioProbe.offset.y", "value": 9},
                    {"set": "Probe", "field": "ScenarioProbe.values[0]", "value": 1},
                    {"set": "Probe", "field": "ScenarioProbe.target", "value": {"ref": "Other"}},
                    {"set": "Probe", "field": "ScenarioProbe.kind", "value": "Fancy"},
                    {"set": "Probe", "field": "ScenarioProbe.shared", "value": 11},
                    {"set": "Canvas/Go", "field": "Image.alpha", "value": 0.25},
                    {"set": "Probe", "field": "ScenarioProbe.enabled", "value": false}, {"frames": 2},
                    {"expect": {"Probe:ScenarioProbe.count": 4, "Probe:ScenarioProbe.offset": [1, 9, 3],
                                "Probe:ScenarioProbe.values": [1, 20, 30], "Probe:ScenarioProbe.target": {"ref": "Other"},
                                "Probe:ScenarioProbe.kind": "Fancy", "Probe:ScenarioProbe.shared": 11,
                                "Canvas/Go:Image.color": [1, 1, 1, 0.25], "Probe:ScenarioProbe.updates": 0}},
                    {"place": "Probe", "position": [4, 5, 6]}, {"expect": {"Probe/Arm:position": [4, 6, 6]}})");
    EXPECT_EQ(r.code, 0) << r.out;
    // Read after the run has ended, this shows that the step wrote the C++ static itself and not a
    // copy held by the scene.
    EXPECT_EQ(ScenarioProbe::shared, 11);
}

// A button that is not interactable ignores the click, so "bump 2" stays out of the log. One drag
// step must produce exactly five "drag" events, with the begin, drop and end events logged once
// the pointer moves from Item to Slot.
TEST_F(ScenarioRunnerTest, PointerStepsReachTheElements) {
    auto r = Run(R"({"frames": 1}, {"click": "Canvas/Go"}, {"expect_log": "bump 1"},
                    {"set": "Canvas/Go", "field": "Button.interactable", "value": false}, {"click": "Canvas/Go"},
                    {"expect_log": {"none": "bump 2"}},
                    {"drag": "Canvas/Item", "to": "Canvas/Slot"},
                    {"expect_log": ["begin Item", {"line": "drag", "count": 5}, "drop Item on Slot", "end Item"]},
                    {"set": "Canvas/Slot", "field": "Image.raycastTarget", "value": false},
                    {"drag": "Canvas/Item", "to": "Canvas/Slot"}, {"expect_log": "drop Item on Slot"})");
    EXPECT_EQ(r.code, 0) << r.out;
    // The events of one drag come in their order.
    auto begin = r.out.find("begin Item"), drop = r.out.find("drop Item on Slot"), end = r.out.find("end Item");
    // find returns the first occurrence, so these positions belong to the first drag even though a
    // second one follows.
    EXPECT_LT(begin, drop);
    EXPECT_LT(drop, end);
}

// Item has no offset from its anchor, so it sits in the middle of the 640 by 360 screen, at [320,
// 180, 0]. A load request does not switch scenes at once: the active scene is still "Level" right
// after the call and becomes "Second" during the next frame.
TEST_F(ScenarioRunnerTest, SceneLoadsAndTheScreenSizeTakeEffect) {
    auto r = Run(R"({"frames": 1}, {"expect": {"Canvas/Item:position": [320, 180, 0]}},
                    {"call": "Loader", "method": "SceneLoader.Load"}, {"expect": {"scene:active": "Level"}},
                    {"frames": 1}, {"expect": {"scene:active": "Second"}})",
                 R"("screen": [640, 360], )");
    EXPECT_EQ(r.code, 0) << r.out;
}

// Two separate runs with the same keys must give identical text, including the random number in
// the Describe line. The number itself is not pinned, only the prefix before it.
TEST_F(ScenarioRunnerTest, AppSettingsAndSeedReachTheEngine) {
    const std::string keys = R"("platform": "iphone", "bundle_id": "com.test.app", "development_build": true, "seed": 99, )";
    auto a = Run(R"({"call": "Probe", "method": "ScenarioProbe.Describe"})", keys);
    auto b = Run(R"({"call": "Probe", "method": "ScenarioProbe.Describe"})", keys);
    ASSERT_EQ(a.code, 0) << a.out;
    // Describe's line is the first one written, so cutting at the first newline isolates it.
    auto line = a.out.substr(0, a.out.find('\n'));
    EXPECT_EQ(line.rfind("platform iphone bundle com.test.app dev true random ", 0), 0u) << line;
    EXPECT_EQ(a.out, b.out);  // the same seed draws the same numbers
}

// Every case runs after one Bump, so that call is steps[0], the case's own first step is steps[1]
// and count is 1. The cases fix how strict checks are: a plain log string must match the whole
// line ("bump" does not match "bump 1"), the number 1 does not equal true, and 0.5 lies 0.1 from
// 0.6, outside a tolerance of 0.05. A step of another kind between two expect_log steps starts a
// new window, so the old "bump 1" is no longer found.
TEST_F(ScenarioRunnerTest, FirstFailedCheckEndsTheRunWithOne) {
    struct Case {
        std::string steps, message;
    } cases[] = {
        {R"({"expect": {"Probe:ScenarioProbe.count": 5}})", "steps[1] (expect): Probe:ScenarioProbe.count: expected 5, actual 1"},
        {R"({"expect": {"Probe:ScenarioProbe.speed": {"near": 0.6, "tol": 0.05}}})",
         "Probe:ScenarioProbe.speed: expected 0.6 (tolerance 0.05), actual 0.5"},
        {R"({"expect": {"Probe:position": [1, 2, 4]}})", "Probe:position: expected [1,2,4], actual [1,2,3]"},
        {R"({"expect": {"Probe:ScenarioProbe.speed": 0.50001}})", "expected 0.50001, actual 0.5"},
        {R"({"expect": {"Probe:active": 1}})", "Probe:active: expected 1, actual true"},
        {R"({"expect": {"settings:level": 3}})", "settings:level: expected 3, actual null"},
        {R"({"expect_log": "bump"})", "steps[1] (expect_log): expected the line \"bump\""},
        {R"({"expect_log": {"starts": "bum", "count": 2}})", "a line starting \"bum\" 2 times in the log since the last expect_log; found 1"},
        {R"({"expect_log": {"none": "bump 1"}})", "the line \"bump 1\" 0 times"},
        {R"({"expect_log": "bump 1"}, {"frames": 1}, {"expect_log": "bump 1"})", "steps[3] (expect_log): expected the line \"bump 1\""},
        // Consecutive expect_log steps check the same lines.
        {R"({"expect_log": "bump 1"}, {"expect_log": {"none": "bump 1"}})", "steps[2] (expect_log): expected the line \"bump 1\" 0 times"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        // The rename and print after the case are there to be skipped: if their output shows up,
        // the run carried on past the failed check.
        auto r = Run(R"({"call": "Probe", "method": "ScenarioProbe.Bump"}, )" + c.steps +
                     R"(, {"call": "Probe", "method": "ScenarioProbe.Rename", "arg": "after"}, {"print": "Probe:ScenarioProbe.record.name"})");
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_NE(r.out.find("check failed: "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("= Probe:ScenarioProbe.record.name"), std::string::npos) << "the run went on after the failure";
    }
}

// Each case holds one mistake, from broken JSON and misspelt keys to unknown paths, fields and
// operations. All must give 2, never the 1 of a failed check, with a message naming the culprit so
// that the scenario's writer can find it.
TEST_F(ScenarioRunnerTest, BadFilesEndTheRunWithTwo) {
    // The newlines are part of the test: the stray comma is on the third line, which the expected
    // "broken.json:3" must report.
    Write("broken.json", "{\"scene\": \"Broken\",\n \"objects\": [\n  {\"name\": \"X\",}\n]}");
    Write("typo.json", R"({"scene": "Typo", "objects": [{"name": "X", "components": [{"type": "SceneLoader", "scene": "A"}]}]})");
    // Left open on purpose: each case that uses it adds its steps and then the closing ]} itself.
    const std::string twoScenes = R"({"build": ["level.json", "second.json"], "steps": [)";
    struct Case {
        std::string scenario, message;
    } cases[] = {
        {R"({"build": ["level.json"], "stpes": []})", "unknown key 'stpes'"},
        {R"({"build": ["level.json"],
"steps": [
  {"frames": 1},
])", "s.scenario.json:4: broken JSON"},
        {R"({"build": []})", "\"build\" must list at least one scene file"},
        {R"({"build": ["missing.json"]})", "missing.json"},
        {R"({"build": ["broken.json"]})", "broken.json:3: broken JSON"},
        {R"({"build": ["typo.json"]})", "typo.json: X: unknown field 'scene' of SceneLoader"},
        {R"({"build": ["level.json"], "settings": {"level": 1.5}})", "setting 'level' must be an integer or a string"},
        {twoScenes + R"({"frames": 1}, {"jump": 2}]})", "steps[1]: unknown step kind 'jump'"},
        {twoScenes + R"({"frames": 1, "seconds": 2}]})", "one kind"},
        {twoScenes + R"({"click": "Canvas/Go", "at": "x"}]})", "unknown key 'at' in a \"click\" step"},
        {twoScenes + R"({"pointer": "down"}]})", "needs \"at\""},
        {twoScenes + R"({"expect": {"Probe:position": {"near": 1}}}]})", "\"near\" needs a \"tol\""},
        {twoScenes + R"({"expect_log": {"line": "a", "starts": "b"}}]})", "exactly one of"},
        {twoScenes + R"({"expect_log": {"in_order": "a"}}]})", "\"in_order\" must list the lines"},
        {twoScenes + R"({"expect": {"Other:tag": {"starts": 1}}}]})", "\"starts\" takes a string"},
        {twoScenes + R"({"call": "Probe", "method": "ScenarioProbe.Label", "args": ["a"]}]})", "\"args\" must be two"},
        {R"({"build": ["level.json"], "background_load": {"progress": [0.3, 1.5]}})", "\"background_load\" must be"},
        {twoScenes + R"({"click": "Canvas/Nope"}]})", "steps[0] (click): unknown object path 'Canvas/Nope'"},
        {twoScenes + R"({"expect": {"Probe:height": 1}}]})", "unknown property or component type 'height'"},
        {twoScenes + R"({"expect": {"Probe:Wheelbarrow.load": 1}}]})", "unknown property or component type 'Wheelbarrow'"},
        {twoScenes + R"({"expect": {"Probe:Image.alpha": 1}}]})", "object 'Probe' has no Image"},
        {twoScenes + R"({"expect": {"Probe:ScenarioProbe.cuont": 1}}]})", "unknown field 'cuont' of ScenarioProbe"},
        {twoScenes + R"({"expect": {"Probe:ScenarioProbe.values[3]": 1}}]})", "has no part '3'"},
        {twoScenes + R"({"expect": {"Probe:position.q": 1}}]})", "has no part 'q'"},
        {twoScenes + R"({"expect": {"time:speed": 1}}]})", "unknown global value 'time:speed'"},
        {twoScenes + R"({"print": "Probe"}]})", "a value path is object:property"},
        {twoScenes + R"({"call": "Probe", "method": "ScenarioProbe.Jump"}]})", "unknown operation 'Jump' of ScenarioProbe"},
        {twoScenes + R"({"call": "Probe", "method": "ScenarioProbe.Rename"}]})", "operation 'ScenarioProbe.Rename' needs an \"arg\""},
        {twoScenes + R"({"call": "Probe", "method": "ScenarioProbe.Aim", "arg": {"ref": "Gone"}}]})", "unknown object path 'Gone'"},
        {twoScenes + R"({"set": "Probe", "field": "ScenarioProbe.count", "value": "many"}]})", "expected a number"},
        {twoScenes + R"({"call": "Loader", "method": "SceneLoader.Load", "arg": "Third"}]})", "Scene 'Third' is not in the build"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        auto r = RunText(c.scenario);
        EXPECT_EQ(r.code, 2) << r.out;
        EXPECT_NE(r.out.find("scenario error: "), std::string::npos) << r.out;
        // Only a fragment is matched, so the rest of the wording may change without breaking the
        // case.
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
}

// The bad component sits in the second scene of the build, so the run starts normally and meets it
// only when the load happens. LoadAsync in steps[0] merely asks for it, so the error is reported
// against the "frames" step during which the load fails, and the print after it must not run.
TEST_F(ScenarioRunnerTest, ASceneThatFailsToLoadDuringTheRunEndsItWithTwo) {
    Write("second.json", R"({"scene": "Second", "objects": [{"name": "Board", "components": [{"type": "Nope"}]}]})");
    auto r = Run(R"({"call": "Loader", "method": "SceneLoader.LoadAsync"}, {"frames": 10}, {"print": "scene:active"})");
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.out.find("steps[1] (frames): a scene failed to load: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("second.json: Board: unknown component type 'Nope'"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("= scene:active"), std::string::npos);
}

}  // namespace
}  // namespace gw
