#pragma once
// Loads scenes by name or build index, at once or in the background, and unloads the rest.
//
// A load replaces the loaded scenes at the end of the frame in which it is asked for (objects kept
// with DontDestroyOnLoad stay). A background load reads and expands the file on a worker thread; its
// progress rises to 0.9 and holds there while activation is not allowed; once allowed, the new scene
// is built and replaces the old one at the end of a frame, and progress reads 1.
// Objects that handlers make while the old scenes unload belong to the new scene and wake with it.
// A scene file with any error is refused whole: the old scene stays, one log line names the file,
// the object path and the bad name, and lastError() keeps it. A scene that replaces the loaded ones
// hides the activity indicator (AppServices).
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/result.h"
#include "platform/core/scene_file.h"

namespace gw {

class Engine;
class Scene;

// What background loads report while their activation is held, in place of the worker's real
// pace (scenarios): progress[i] from i × secondsPerStep of unscaled time after the load started
// (less 0.1 s, so that a poller running a frame short still sees each step in turn), the first value
// at once; the scene is ready once the last value is reached.
struct BackgroundLoadScript {
    std::vector<float> progress{0.9f};
    double secondsPerStep = 0;
};

class AsyncSceneLoad {
public:
    float progress() const;
    bool isDone() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    bool allowSceneActivation = true;
    int buildIndex() const { return index_; }

private:
    friend class SceneManager;
    int index_ = -1;
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
    int frames_ = 0;
    // Scripted progress (see BackgroundLoadScript); empty for a load at the worker's pace.
    std::vector<float> script_;
    double scriptStep_ = 0;
    double startedAt_ = 0;
    const double* clock_ = nullptr;  // the engine's unscaled time
    size_t ScriptIndex() const;
    std::future<Result<SceneData>> work_;
    std::optional<Result<SceneData>> data_;
};

class SceneManager : public EngineSystem {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // The build order: scene files by path. Reads each file's scene name.
    Status SetBuild(const std::vector<std::string>& files);
    // Frames a background load takes at least, so that its progress is seen rising.
    int minimumAsyncFrames = 3;
    // When set, background loads report this progress instead.
    std::optional<BackgroundLoadScript> backgroundScript;

    int buildCount() const { return static_cast<int>(build_.size()); }
    int BuildIndexOf(std::string_view name) const;  // -1 when not in the build
    const std::string& SceneNameAt(int index) const;
    const std::string& SceneFileAt(int index) const;

    // Asks for a load at the end of this frame. Unknown names and indices are refused at once.
    Status LoadScene(std::string_view name);
    Status LoadScene(int buildIndex);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int buildIndex);
    // Loads now, replacing the loaded scenes (start-up, tests).
    Status LoadNow(int buildIndex);
    Status LoadNow(std::string_view name);
    // Builds a scene file that is not in the build and adds it to the loaded scenes (tests, tools).
    Status LoadFileAdditive(const std::string& path);

    const std::string& lastError() const { return lastError_; }
    // Runs the loads that are due, after the frame's destruction.
    void AfterDestruction() override;

private:
    struct Entry {
        std::string file;
        std::string name;
    };
    Result<std::unique_ptr<Scene>> Build(const SceneData& data, int buildIndex);
    Status Replace(const SceneData& data, int buildIndex);
    void Fail(const std::string& error);

    Engine& engine_;
    std::vector<Entry> build_;
    std::optional<int> pendingLoad_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> async_;
    std::string lastError_;
};

}  // namespace gw
