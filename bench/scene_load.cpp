// Loading a scene file of 5,000 objects: roots with a mesh renderer and a box collider, each with
// three children that carry a mesh renderer. The file is generated into a temporary folder at start.
// Each load reads, expands and builds the file and replaces the copy loaded before it, as a scene
// change does; the Start handlers of a load run between measurements.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/engine.h"
#include "platform/services/scene_manager.h"

namespace {

constexpr int kRoots = 1250;
constexpr int kChildrenPerRoot = 3;  // 1,250 × (1 + 3) = 5,000 objects

std::string SceneText() {
    std::string s = R"({"scene": "Bench", "objects": [)";
    for (int r = 0; r < kRoots; ++r) {
        if (r) s += ",";
        const std::string x = std::to_string(r % 50 * 3), z = std::to_string(r / 50 * 3);
        s += R"({"name": "Block )" + std::to_string(r) + R"(", "position": [)" + x + ", 0, " + z +
             R"(], "euler": [0, 45, 0], "components": [)"
             R"({"type": "MeshRenderer", "mesh": "box", "color": [0.8, 0.6, 0.2, 1]},)"
             R"({"type": "BoxCollider", "size": [1, 2, 1]}], "children": [)";
        for (int c = 0; c < kChildrenPerRoot; ++c) {
            if (c) s += ",";
            s += R"({"name": "Part )" + std::to_string(c) + R"(", "position": [0, )" + std::to_string(c + 1) +
                 R"(, 0], "scale": [0.5, 0.5, 0.5], "components": [{"type": "MeshRenderer", "mesh": "sphere"}]})";
        }
        s += "]}";
    }
    return s + "]}";
}

class TempScene {
public:
    TempScene() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gw_bench_XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        file_ = dir_ + "/bench_scene.json";
        std::ofstream(file_, std::ios::binary) << SceneText();
    }
    ~TempScene() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    const std::string& file() const { return file_; }

private:
    std::string dir_, file_;
};

void BM_LoadScene(benchmark::State& state) {
    TempScene scene;
    gw::Engine engine;
    engine.dataRoot = std::filesystem::path(scene.file()).parent_path().string();
    if (gw::Status s = engine.System<gw::SceneManager>().SetBuild({scene.file()}); !s) {
        state.SkipWithError(s.error().c_str());
        return;
    }
    for (auto _ : state) {
        gw::Status s = engine.System<gw::SceneManager>().LoadNow(0);
        if (!s) {
            state.SkipWithError(s.error().c_str());
            break;
        }
        state.PauseTiming();
        engine.Step(1.0f / 50);
        state.ResumeTiming();
    }
    gw::Scene* loaded = engine.activeScene();
    if (!loaded || loaded->objectCount() != kRoots * (1 + kChildrenPerRoot)) state.SkipWithError("wrong object count");
    state.counters["objects"] = kRoots * (1 + kChildrenPerRoot);
}

}  // namespace

BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
