#pragma once
// Helpers shared by the benchmark programs: thread CPU time, a scratch folder, generated scene files.
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace bench
