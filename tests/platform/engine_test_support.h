#pragma once
// Helpers shared by the engine-core tests: a temporary data folder, a journal of handler calls, a
// component that journals every handler, one with level-data references of every kind, one whose
// handlers run test code, and a counter of live objects for checking that sequence frames are
// destroyed.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "step.h"

namespace gw::test {
enum class TestLinkMode { Rigid, Loose };
}
GW_ENUM_NAMES(gw::test::TestLinkMode, "Rigid", "Loose");

namespace gw::test {

// One frame of a 60 Hz display.
inline constexpr float kFrameAt60 = 1.0f / 60;

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gw_core_XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data())) path_ = buf.data();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // Writes `text` to `relative` (creating folders) and returns the full path.
    std::string Write(const std::string& relative, const std::string& text) const {
        std::filesystem::path full = std::filesystem::path(path_) / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
        return full.string();
    }

private:
    std::string path_;
};

// Handler calls in the order they happened, as "<object name>.<Handler>".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}
using Lines = std::vector<std::string>;

// Journals every frame-loop handler. Registered (with one level-data field) in
// engine_lifecycle_test.cpp so that scene files can name it.
class TestLifecycle : public Component {
public:
    int value = 0;
    static void Register(TypeBuilder<TestLifecycle>& t) { t.Field("value", &TestLifecycle::value); }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* handler) { Journal().push_back(object().name + "." + handler); }
};

// Level-data fields of every reference kind, for copies and prefabs. Registered in
// engine_objects_test.cpp.
class TestLinks : public Component {
public:
    int value = 0;
    float speed = 0;
    Ref<SceneObject> inner, outer;
    Ref<Node> innerNode;
    Ref<TestLinks> innerLinks;
    Event onHit;
    TestLinkMode mode = TestLinkMode::Rigid;
    int runtimeOnly = 0;  // not level data: a copy starts without it
    static void Register(TypeBuilder<TestLinks>& t) {
        t.Field("value", &TestLinks::value);
        t.Field("speed", &TestLinks::speed);
        t.Field("inner", &TestLinks::inner);
        t.Field("outer", &TestLinks::outer);
        t.Field("innerNode", &TestLinks::innerNode);
        t.Field("innerLinks", &TestLinks::innerLinks);
        t.Field("onHit", &TestLinks::onHit);
        t.Field("mode", &TestLinks::mode);
    }
};

// Runs whatever the test puts into its hooks (not registered: code-only).
class TestHooks : public Component {
public:
    std::function<void(TestHooks&)> start, fixedUpdate, update, lateUpdate;
    void Start() override { if (start) start(*this); }
    void FixedUpdate() override { if (fixedUpdate) fixedUpdate(*this); }
    void Update() override { if (update) update(*this); }
    void LateUpdate() override { if (lateUpdate) lateUpdate(*this); }
};

// Counts its live instances: a local of a sequence body shows whether the frame was destroyed.
struct LiveCounter {
    static int& alive() {
        static int n = 0;
        return n;
    }
    LiveCounter() { ++alive(); }
    ~LiveCounter() { --alive(); }
    LiveCounter(const LiveCounter&) = delete;
    LiveCounter& operator=(const LiveCounter&) = delete;
};

}  // namespace gw::test
