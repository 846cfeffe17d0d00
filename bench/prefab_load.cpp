// Loading and tearing down scenes of 1,000, 5,000 and 20,000 objects made from the game's crate
// prefab (a crate body with an arrow of three parts above it: four objects per copy), on a ground.
// A load reads, expands and builds the file, wakes the objects and runs the first frame, which
// puts the bodies into Bullet; a teardown replaces the scene with an empty one. Prints the best of
// three of each, in milliseconds of thread CPU time, as "load_ms_N X" and "teardown_ms_N X".
#include <algorithm>
#include <cstdio>
#include <string>

#include "bench_util.h"
#include "platform/core/engine.h"
#include "platform/services/scene_manager.h"

namespace {

constexpr int kPerCopy = 4;

std::string CratesScene(int objects) {
    const int copies = objects / kPerCopy;
    std::string s = R"({"scene": "Crates", "objects": [)"
                    R"({"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]})";
    const int across = 100;
    for (int i = 0; i < copies; ++i)
        s += R"(, {"name": "Crate", "prefab": "prefabs/crate.json", "position": )" +
             bench::Vec(1.5f * static_cast<float>(i % across) - 75, 0.5f + 1.5f * static_cast<float>(i / (across * across)),
                        1.5f * static_cast<float>(i / across % across) - 75) +
             "}";
    return s + "]}";
}

}  // namespace

int main() {
    bench::TempDir dir;
    const std::string empty = dir.Write("empty.json", R"({"scene": "Empty", "objects": []})");
    for (int objects : {1000, 5000, 20000}) {
        const std::string file = dir.Write("crates_" + std::to_string(objects) + ".json", CratesScene(objects));
        double load = 1e300, teardown = 1e300;
        for (int round = 0; round < 3; ++round) {
            gw::Engine e;
            e.dataRoot = bench::DataRoot();
            auto& scenes = e.System<gw::SceneManager>();
            if (!scenes.SetBuild({file, empty})) return 1;
            const double t0 = bench::ThreadMs();
            if (!scenes.LoadNow(0)) {
                std::printf("prefab_load: %s\n", scenes.lastError().c_str());
                return 1;
            }
            e.Step(1.0f / 50);
            const double t1 = bench::ThreadMs();
            if (!scenes.LoadNow(1)) return 1;
            const double t2 = bench::ThreadMs();
            load = std::min(load, t1 - t0);
            teardown = std::min(teardown, t2 - t1);
        }
        std::printf("load_ms_%d %.1f\n", objects, load);
        std::printf("teardown_ms_%d %.1f\n", objects, teardown);
    }
    return 0;
}
