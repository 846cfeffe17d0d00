// The include lines of src/ must keep the platform a layering: core includes no other platform
// folder, the platform folders include each other without a cycle, the platform includes no game
// folder, and nothing outside src/app includes app/.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct IncludeLine {
    std::string file;  // relative to src/
    int line;
    std::string target;  // as written, e.g. "platform/physics/world.h"
};

std::vector<IncludeLine> ReadIncludes(const fs::path& src) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<IncludeLine> out;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp" && ext != ".hpp") continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int n = 1; std::getline(in, text); ++n) {
            std::smatch m;
            if (std::regex_search(text, m, include))
                out.push_back({fs::relative(entry.path(), src).generic_string(), n, m[1]});
        }
    }
    std::sort(out.begin(), out.end(), [](const IncludeLine& a, const IncludeLine& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    return out;
}

// "platform/physics/world.h" -> "physics"; "" for anything that is not a platform folder's file.
std::string PlatformFolder(const std::string& path) {
    static const std::regex folder(R"(^platform/([^/]+)/)");
    std::smatch m;
    return std::regex_search(path, m, folder) ? std::string(m[1]) : std::string();
}

std::string TopFolder(const std::string& path) { return path.substr(0, path.find('/')); }

std::string Where(const IncludeLine& i) {
    return "src/" + i.file + ":" + std::to_string(i.line) + ": #include \"" + i.target + "\"";
}

// Every fault as one line naming the file and line of the include that causes it.
std::vector<std::string> FindLayeringFaults(const fs::path& src) {
    std::vector<std::string> faults;
    // folder -> folder it includes -> the first include line that does so
    std::map<std::string, std::map<std::string, IncludeLine>> edges;
    for (const IncludeLine& inc : ReadIncludes(src)) {
        const std::string from = PlatformFolder(inc.file);
        const std::string to = PlatformFolder(inc.target);
        const std::string targetTop = TopFolder(inc.target);
        if (targetTop == "app" && TopFolder(inc.file) != "app")
            faults.push_back(Where(inc) + ": nothing outside app/ may include app/");
        if (from.empty()) continue;
        if (targetTop != "platform" && fs::is_directory(src / targetTop))
            faults.push_back(Where(inc) + ": the platform may not include the game folder " + targetTop + "/");
        if (to.empty() || to == from) continue;
        if (from == "core") faults.push_back(Where(inc) + ": core/ may not include another platform folder");
        edges[from].emplace(to, inc);
    }
    // A cycle between folders, found by a depth-first walk; each one is reported by its includes.
    std::map<std::string, int> state;  // 0 new, 1 on the walk, 2 done
    std::vector<std::string> walk;
    std::set<std::set<std::string>> reported;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        walk.push_back(folder);
        for (const auto& [next, inc] : edges[folder]) {
            if (state[next] == 1) {
                auto start = std::find(walk.begin(), walk.end(), next);
                std::vector<std::string> cycle(start, walk.end());
                if (!reported.insert(std::set<std::string>(cycle.begin(), cycle.end())).second) continue;
                std::string text = "cycle between platform folders:";
                for (size_t k = 0; k < cycle.size(); ++k) {
                    const std::string& a = cycle[k];
                    const std::string& b = k + 1 < cycle.size() ? cycle[k + 1] : next;
                    text += "\n  " + a + " -> " + b + " at " + Where(edges[a].at(b));
                }
                faults.push_back(text);
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        walk.pop_back();
        state[folder] = 2;
    };
    for (const auto& [folder, targets] : edges)
        if (state[folder] == 0) visit(folder);
    return faults;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

TEST(LayeringTest, SourceTreeKeepsThePlatformLayered) {
    const auto faults = FindLayeringFaults(fs::path(GW_SOURCE_DIR) / "src");
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

// A small tree with one of each fault, to show that each is found and named by file and line.
TEST(LayeringTest, NamesEveryKindOfFaultByFileAndLine) {
    const fs::path root = fs::temp_directory_path() / ("gw_layering_" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto write = [&](const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    };
    write("platform/core/node.h", "#pragma once\n#include \"platform/core/math.h\"\n#include \"platform/render/camera.h\"\n");
    write("platform/core/math.h", "#pragma once\n");
    write("platform/render/camera.h", "#pragma once\n#include \"platform/ui/canvas.h\"\n");
    write("platform/ui/canvas.h", "#pragma once\n#include <vector>\n#include \"platform/render/camera.h\"\n");
    write("platform/ui/text.cpp", "#include \"flow/game_manager.h\"\n");
    write("flow/game_manager.h", "#pragma once\n#include \"app/scenario_runner.h\"\n");
    write("app/scenario_runner.h", "#pragma once\n#include \"app/scenario_file.h\"\n");
    write("app/scenario_file.h", "#pragma once\n");

    const std::string report = Joined(FindLayeringFaults(root));
    fs::remove_all(root);
    const std::vector<std::string> expected = {
        "src/platform/core/node.h:3: #include \"platform/render/camera.h\": core/ may not include another platform folder",
        "src/platform/ui/text.cpp:1: #include \"flow/game_manager.h\": the platform may not include the game folder flow/",
        "src/flow/game_manager.h:2: #include \"app/scenario_runner.h\": nothing outside app/ may include app/",
        "render -> ui at src/platform/render/camera.h:2: #include \"platform/ui/canvas.h\"",
        "ui -> render at src/platform/ui/canvas.h:3: #include \"platform/render/camera.h\"",
    };
    for (const auto& line : expected) EXPECT_NE(report.find(line), std::string::npos) << line << "\nin:\n" << report;
    // app/ including itself and core including core are fine: three rule faults and one cycle.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 3 + 3) << report;
}

}  // namespace
