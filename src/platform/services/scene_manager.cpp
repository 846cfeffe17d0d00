#include "platform/services/scene_manager.h"

#include "platform/core/off_frame.h"

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/object_builder.h"
#include "platform/services/app_services.h"

namespace gw {

namespace {
// A step is reached this much early: a poller that waits a fixed time between reads runs a frame
// short now and then (timers count the frame they start in), and must still see each step in turn.
constexpr double kScriptSlack = 0.1;
}

size_t AsyncSceneLoad::ScriptIndex() const {
    if (script_.empty()) return 0;
    const double elapsed = clock_ ? *clock_ - startedAt_ : 0;
    size_t i = scriptStep_ > 0 ? static_cast<size_t>((elapsed + kScriptSlack) / scriptStep_) : script_.size() - 1;
    return std::min(i, script_.size() - 1);
}

float AsyncSceneLoad::progress() const {
    if (done_ || script_.empty()) return progress_;
    return script_[ScriptIndex()];
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::~SceneManager() {
    for (auto& a : async_)
        if (a->work_.valid()) a->work_.wait();
}

Status SceneManager::SetBuild(const std::vector<std::string>& files) {
    // Type lookups are linked here, on the main thread, before any worker reads the registry.
    TypeRegistry::Global().Find("");
    std::vector<Entry> entries;
    for (auto& f : files) {
        auto name = ReadSceneName(f);
        if (!name.ok()) return Error{name.error()};
        entries.push_back(Entry{f, *name});
    }
    build_ = std::move(entries);
    return {};
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < build_.size(); ++i)
        if (build_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& SceneManager::SceneNameAt(int index) const {
    static const std::string none;
    return index >= 0 && index < buildCount() ? build_[index].name : none;
}

const std::string& SceneManager::SceneFileAt(int index) const {
    static const std::string none;
    return index >= 0 && index < buildCount() ? build_[index].file : none;
}

void SceneManager::Fail(const std::string& error) {
    lastError_ = error;
    engine_.log().Write(error);
}

Status SceneManager::LoadScene(std::string_view name) {
    int i = BuildIndexOf(name);
    if (i < 0) {
        Fail("Scene '" + std::string(name) + "' is not in the build");
        return Error{lastError_};
    }
    return LoadScene(i);
}

Status SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= buildCount()) {
        Fail("Scene build index " + std::to_string(buildIndex) + " is out of range");
        return Error{lastError_};
    }
    pendingLoad_ = buildIndex;
    return {};
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    int i = BuildIndexOf(name);
    if (i >= 0) return LoadSceneAsync(i);
    auto op = std::make_shared<AsyncSceneLoad>();
    op->error_ = "Scene '" + std::string(name) + "' is not in the build";
    op->done_ = true;
    Fail(op->error_);
    return op;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncSceneLoad>();
    op->index_ = buildIndex;
    if (buildIndex < 0 || buildIndex >= buildCount()) {
        op->error_ = "Scene build index " + std::to_string(buildIndex) + " is out of range";
        op->done_ = true;
        Fail(op->error_);
        return op;
    }
    if (backgroundScript && !backgroundScript->progress.empty()) {
        op->script_ = backgroundScript->progress;
        op->scriptStep_ = backgroundScript->secondsPerStep;
        op->clock_ = &engine_.time().unscaledTime;
        op->startedAt_ = engine_.time().unscaledTime;
    }
    std::string file = build_[buildIndex].file;
    std::string root = engine_.dataRoot;
    op->work_ = std::async(kOffFrame, [file, root] { return ReadSceneFile(file, root); });
    async_.push_back(op);
    return op;
}

Result<std::unique_ptr<Scene>> SceneManager::Build(const SceneData& data, int buildIndex) {
    auto scene = std::make_unique<Scene>(&engine_, data.name);
    scene->buildIndex = buildIndex;
    scene->file = data.file;
    ObjectBuilder builder(*scene, data.file);
    // The field readers test every value before reading it; this catches what one missed, so a
    // bad file is still one message and the loaded scenes stay.
    try {
        for (auto& o : data.objects) {
            auto r = builder.Build(o, nullptr);
            if (!r.ok()) return Error{r.error()};
        }
        if (Status s = builder.ResolveReferences(); !s) return Error{s.error()};
    } catch (const Json::exception& e) {
        return Error{data.file + ": unreadable scene: " + e.what()};
    }
    return scene;
}

Status SceneManager::Replace(const SceneData& data, int buildIndex) {
    auto built = Build(data, buildIndex);
    if (!built.ok()) {
        Fail(built.error());
        return Error{built.error()};
    }
    // The activity indicator shows until the next scene is active; the new scene may show it again.
    engine_.System<AppServices>().HideActivityIndicator();
    engine_.ReplaceScenes(std::move(*built));
    return {};
}

Status SceneManager::LoadNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= buildCount()) {
        Fail("Scene build index " + std::to_string(buildIndex) + " is out of range");
        return Error{lastError_};
    }
    auto data = ReadSceneFile(build_[buildIndex].file, engine_.dataRoot);
    if (!data.ok()) {
        Fail(data.error());
        return Error{data.error()};
    }
    return Replace(*data, buildIndex);
}

Status SceneManager::LoadNow(std::string_view name) {
    int i = BuildIndexOf(name);
    if (i < 0) {
        Fail("Scene '" + std::string(name) + "' is not in the build");
        return Error{lastError_};
    }
    return LoadNow(i);
}

Status SceneManager::LoadFileAdditive(const std::string& path) {
    auto data = ReadSceneFile(path, engine_.dataRoot);
    if (!data.ok()) {
        Fail(data.error());
        return Error{data.error()};
    }
    auto built = Build(*data, -1);
    if (!built.ok()) {
        Fail(built.error());
        return Error{built.error()};
    }
    engine_.AddScene(std::move(*built));
    return {};
}

void SceneManager::AfterDestruction() {
    if (pendingLoad_) {
        int i = *pendingLoad_;
        pendingLoad_.reset();
        (void)LoadNow(i);  // a failure is logged and kept in lastError()
    }
    // A copy: activating a scene runs handlers, which may ask for further loads.
    auto ops = async_;
    for (auto& op : ops) {
        if (op->done_) continue;
        op->frames_++;
        // Progress rises with the frames while the worker reads (or as scripted), and holds at 0.9
        // until activation.
        float byFrames = 0.9f * std::min(1.0f, static_cast<float>(op->frames_) / static_cast<float>(std::max(1, minimumAsyncFrames)));
        const bool due = op->script_.empty() ? byFrames >= 0.9f : op->ScriptIndex() + 1 == op->script_.size();
        if (!op->data_ && due) {
            op->work_.wait();  // the worker's answer is due now, for repeatable runs
            op->data_.emplace(op->work_.get());
        }
        op->progress_ = op->script_.empty() ? std::max(op->progress_, byFrames) : op->progress();
        if (!op->data_) continue;
        if (!op->data_->ok()) {
            op->error_ = op->data_->error();
            op->done_ = true;
            Fail(op->error_);
            continue;
        }
        if (!op->allowSceneActivation) continue;
        Status s = Replace(op->data_->value(), op->index_);
        op->done_ = true;
        if (s.ok()) op->progress_ = 1.0f;
        else op->error_ = s.error();
    }
    std::erase_if(async_, [](const std::shared_ptr<AsyncSceneLoad>& op) { return op->done_; });
}

}  // namespace gw
