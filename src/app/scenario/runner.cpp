/*
 * Reads the scenario, sets up a new engine from it and the caller's options, loads the first scene
 * of the build, then hands the steps in turn to a ScenarioRun until one does not pass. The order
 * matters: log capture starts first, settings and services are put in place next, and scenes load
 * last, so their handlers run against the configured engine. Each return value is a Verdict cast
 * to int.
 */
#include "app/scenario/runner.h"

#include <filesystem>

#include "app/data_root.h"
#include "app/scenario/ads.h"
#include "app/scenario/file.h"
#include "app/scenario/run.h"
#include "platform/core/engine.h"
#include "platform/services/scene_manager.h"
#include "platform/services/settings_store.h"
#include "platform/ui/system.h"
#include "platform/services/app_services.h"
#include "platform/services/settings.h"

namespace gw {

namespace {

void Configure(Engine& engine, const ScenarioFile& f, const ScenarioRunOptions& options) {
    auto store = options.settingsFile.empty() ? SettingsStore::InMemory(engine.log())
                                              : SettingsStore::Open(options.settingsFile, engine.log());
    for (auto& [key, value] : f.settings) {
        if (const int* i = std::get_if<int>(&value)) store->SetInt(key, *i);
        else store->SetString(key, std::get<std::string>(value));
    }
    // A failed save is only logged and the run goes on with this store. It has to happen before
    // the store is moved away below.
    if (Status s = store->Save(); !s) engine.log().Write("settings not saved: " + s.error());
    UseSettings(engine, std::move(store));

    AppServices& app = engine.System<AppServices>();
    // These four are applied only when the file gives them; otherwise the engine keeps the value
    // it had.
    if (f.platform) app.platform = *f.platform;
    if (f.bundleId) app.bundleIdentifier = *f.bundleId;
    if (f.developmentBuild) app.developmentBuild = *f.developmentBuild;
    if (f.seed) app.Seed(*f.seed);
    // A physicsRate of 50 gives a fixed step of 0.02 seconds.
    engine.time().fixedDeltaTime = static_cast<float>(1.0 / f.physicsRate);
    engine.System<UiSystem>().SetScreenSize(glm::vec2(f.screen));
    engine.System<SceneManager>().backgroundScript = f.backgroundLoad;
    ConfigureScenarioWeb(engine, f.web, options.promoHost);
    engine.dataRoot = FindDataRoot(std::filesystem::path(f.path).parent_path(), ExecutablePath());
    ConfigureAds(engine, f);
}

}  // namespace

int RunScenarioFile(const std::string& path, std::ostream& out, const ScenarioRunOptions& options) {
    auto file = ReadScenarioFile(path);
    if (!file.ok()) {
        out << "scenario error: " << file.error() << '\n';
        return static_cast<int>(Verdict::BadFile);
    }
    // Declared before the run, so it is destroyed after it: the run's destructor still needs the
    // engine's log to remove its sink.
    Engine engine;
    ScenarioRun run(engine, *file, out);  // before anything loads: it captures the log
    Configure(engine, *file, options);
    Status s = engine.System<SceneManager>().SetBuild(file->build);
    if (s) s = engine.System<SceneManager>().LoadNow(0);
    // A handler of the first scene may already have asked for a scene that cannot load.
    if (s && !engine.System<SceneManager>().lastError().empty()) s = Error{engine.System<SceneManager>().lastError()};
    if (!s) {
        out << "scenario error: " << path << ": the build failed to load: " << s.error() << '\n';
        return static_cast<int>(Verdict::BadFile);
    }
    for (const ScenarioStep& step : file->steps) {
        StepOutcome r = run.Run(step);
        if (r.passed()) continue;
        out << (r.verdict == Verdict::CheckFailed ? "check failed: " : "scenario error: ") << path << ": " << r.message
            << '\n';
        return static_cast<int>(r.verdict);
    }
    out << "scenario passed: " << path << " (" << file->steps.size() << " steps, " << run.framesRun() << " frames)\n";
    return static_cast<int>(Verdict::Passed);
}

}  // namespace gw
