// Every level of the game's level scene, played headless as the scenario runner plays it (60
// frames and 50 physics steps per second, no window), with every control axis driven in a fixed
// pattern. For each level: the time to load the level scene (best of three) and the CPU time of
// one frame over 20 s of play. Last lines: "level_load_ms X" (the slowest level's load),
// "heaviest_level_ms X" (per frame) and "peak_rss_mb X" of this process.
#include <sys/resource.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "bench_util.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/services/scene_manager.h"
#include "platform/services/settings.h"
#include "platform/services/settings_store.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kWarmFrames = 60;
constexpr int kFrames = 1200;  // 20 s

std::string LevelScene() { return bench::DataRoot() + "/scenes/level.json"; }

int LevelCount() {
    std::ifstream in(LevelScene());
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("objects")) return 0;
    for (const auto& o : j["objects"])
        if (o.value("name", "") == "Levels" && o.contains("children")) return static_cast<int>(o["children"].size());
    return 0;
}

struct Played {
    double loadMs = 1e300;
    double frameMs = 0;
};

// A fresh engine as the scenario runner sets one up, on saved progress at `level`.
void Configure(gw::Engine& e, int level) {
    auto store = gw::SettingsStore::InMemory(e.log());
    store->SetInt("level", level);
    store->SetInt("levelUnlock", level);
    (void)store->Save();  // a store without a file always saves
    gw::UseSettings(e, std::move(store));
    e.time().fixedDeltaTime = 1.0f / 50;
    e.dataRoot = bench::DataRoot();
}

bool Load(gw::Engine& e) {
    auto& scenes = e.System<gw::SceneManager>();
    return scenes.SetBuild({LevelScene()}) && scenes.LoadNow(0);
}

Played Play(int level, const std::vector<std::string>& axes) {
    Played p;
    for (int round = 0; round < 3; ++round) {
        gw::Engine e;
        Configure(e, level);
        const double t0 = bench::ThreadMs();
        const bool ok = Load(e);
        const double ms = bench::ThreadMs() - t0;
        if (!ok) {
            std::printf("levels: level %d did not load: %s\n", level, e.System<gw::SceneManager>().lastError().c_str());
            std::exit(1);
        }
        p.loadMs = std::min(p.loadMs, ms);
    }
    gw::Engine e;
    Configure(e, level);
    Load(e);
    double total = 0;
    for (int f = 0; f < kWarmFrames + kFrames; ++f) {
        bench::DriveAxes(e, axes, static_cast<float>(f) * kFrame);
        const double t0 = bench::ThreadMs();
        e.Step(kFrame);
        if (f >= kWarmFrames) total += bench::ThreadMs() - t0;
    }
    p.frameMs = total / kFrames;
    return p;
}

}  // namespace

int main() {
    const int levels = LevelCount();
    if (levels == 0) {
        std::printf("levels: no levels found in %s\n", LevelScene().c_str());
        return 1;
    }
    const std::vector<std::string> axes = bench::AxisNames();
    double worstLoad = 0, worstFrame = 0;
    int heaviest = 0;
    for (int level = 1; level <= levels; ++level) {
        const Played p = Play(level, axes);
        std::printf("level %d: load %.1f ms, %.3f ms per frame\n", level, p.loadMs, p.frameMs);
        worstLoad = std::max(worstLoad, p.loadMs);
        if (p.frameMs > worstFrame) {
            worstFrame = p.frameMs;
            heaviest = level;
        }
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("heaviest level: %d\n", heaviest);
    std::printf("level_load_ms %.1f\n", worstLoad);
    std::printf("heaviest_level_ms %.3f\n", worstFrame);
    std::printf("peak_rss_mb %.1f\n", static_cast<double>(u.ru_maxrss) / 1024.0);
    return 0;
}
