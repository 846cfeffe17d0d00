#pragma once
// Helpers shared by the benchmark programs: thread CPU time, a scratch folder, generated scene files.
#include <btBulletDynamicsCommon.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace bench {

// CPU time of this thread: other processes on a shared machine do not count against a run.
inline double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

inline double WallMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The repository's data folder (scenes, prefabs).
inline std::string DataRoot() { return std::string(GW_SOURCE_DIR) + "/data"; }

// A temporary folder, removed with everything in it when this goes.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gw_bench_XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // Writes `text` to `name` in this folder and returns the file's path.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string file = dir_ + "/" + name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    std::string dir_;
};

// "[x, y, z]" with enough digits to round-trip.
inline std::string Vec(float x, float y, float z) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%.6g, %.6g, %.6g]", x, y, z);
    return buf;
}

// Every control axis the input bindings name, and the vehicles' own.
inline std::vector<std::string> AxisNames() {
    std::set<std::string> names{"Horizontal", "Vertical"};
    std::ifstream in(DataRoot() + "/input_bindings.json");
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_object())
        for (const auto& [key, list] : j.items())
            if (list.is_array())
                for (const auto& b : list)
                    if (b.is_object() && b.contains("axis") && b["axis"].is_string()) names.insert(b["axis"].get<std::string>());
    return {names.begin(), names.end()};
}

// The fixed pattern the benchmarks drive the controls in: each axis a sine of its own period.
inline void DriveAxes(gw::Engine& e, const std::vector<std::string>& axes, float seconds) {
    auto& in = e.System<gw::Input>();
    for (size_t k = 0; k < axes.size(); ++k) {
        const float period = 3.0f + 0.7f * static_cast<float>(k);
        in.SetAxis(axes[k], std::sin(6.2831853f * seconds / period + static_cast<float>(k)));
    }
}

// A Bullet world set up as plainly as a game would: earth's gravity, bounds refreshed only for
// what moves.
struct PlainBullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PlainBullet() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
    }
};

}  // namespace bench
