// The include lines of src/ must keep the platform's kinds the graph that src/platform/kinds.txt
// declares: a kind includes only itself and the kinds it names there (directly: what a named kind
// names in turn is not named too, so each kind's own line says everything it uses), the graph has
// no cycle, core names nothing, the platform includes no game folder and nothing outside src/app
// includes app/. A kind's internals (platform/<kind>/internal/) are included by that kind alone,
// and by its own tests (tests/platform/<kind>/).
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
    std::string file;  // relative to the tree's root, e.g. "src/platform/render/system.cpp"
    int line;
    std::string target;  // as written, e.g. "platform/physics/world.h"
};

std::vector<IncludeLine> ReadIncludes(const fs::path& root, const fs::path& folder) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<IncludeLine> out;
    if (!fs::is_directory(folder)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp" && ext != ".hpp") continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int n = 1; std::getline(in, text); ++n) {
            std::smatch m;
            if (std::regex_search(text, m, include))
                out.push_back({fs::relative(entry.path(), root).generic_string(), n, m[1]});
        }
    }
    std::sort(out.begin(), out.end(), [](const IncludeLine& a, const IncludeLine& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    return out;
}

// kind -> the kinds it names, from lines "kind: named named ..." ('#' starts a comment).
using KindGraph = std::map<std::string, std::set<std::string>>;

KindGraph ReadKinds(const fs::path& table, std::vector<std::string>& faults) {
    static const std::regex entry(R"(^([a-z_]+):((\s+[a-z_]+)*)\s*$)");
    static const std::regex word(R"([a-z_]+)");
    KindGraph kinds;
    std::ifstream in(table);
    if (!in) faults.push_back(table.generic_string() + ": cannot be read");
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        if (text.empty() || text[0] == '#') continue;
        std::smatch m;
        if (!std::regex_match(text, m, entry)) {
            faults.push_back("src/platform/kinds.txt:" + std::to_string(n) + ": not \"kind: named kinds\"");
            continue;
        }
        std::set<std::string>& names = kinds[m[1]];
        const std::string list = m[2];
        for (std::sregex_iterator w(list.begin(), list.end(), word), end; w != end; ++w) names.insert(w->str());
    }
    for (const auto& [kind, names] : kinds)
        for (const std::string& named : names)
            if (!kinds.count(named))
                faults.push_back("src/platform/kinds.txt: " + kind + " names " + named + ", which is not a kind");
    if (kinds.count("core") && !kinds["core"].empty())
        faults.push_back("src/platform/kinds.txt: core may name no other kind");
    return kinds;
}

// "platform/physics/world.h" -> "physics"; "" for anything that is not a platform folder's file.
std::string PlatformFolder(const std::string& path) {
    static const std::regex folder(R"(^platform/([^/]+)/)");
    std::smatch m;
    return std::regex_search(path, m, folder) ? std::string(m[1]) : std::string();
}

// "platform/physics/internal/records.h" -> "physics"; "" for any other path.
std::string InternalsOf(const std::string& path) {
    static const std::regex internal(R"(^platform/([^/]+)/internal/)");
    std::smatch m;
    return std::regex_search(path, m, internal) ? std::string(m[1]) : std::string();
}

std::string TopFolder(const std::string& path) { return path.substr(0, path.find('/')); }

std::string Where(const IncludeLine& i) {
    return i.file + ":" + std::to_string(i.line) + ": #include \"" + i.target + "\"";
}

// A cycle among the kinds' names, found by a depth-first walk: each one once, as its edges.
void FindCycles(const KindGraph& kinds, std::vector<std::string>& faults) {
    std::map<std::string, int> state;  // 0 new, 1 on the walk, 2 done
    std::vector<std::string> walk;
    std::set<std::set<std::string>> reported;
    std::function<void(const std::string&)> visit = [&](const std::string& kind) {
        state[kind] = 1;
        walk.push_back(kind);
        for (const std::string& next : kinds.at(kind)) {
            if (!kinds.count(next)) continue;
            if (state[next] == 1) {
                auto start = std::find(walk.begin(), walk.end(), next);
                std::vector<std::string> cycle(start, walk.end());
                if (!reported.insert(std::set<std::string>(cycle.begin(), cycle.end())).second) continue;
                std::string text = "src/platform/kinds.txt: cycle between kinds:";
                for (const std::string& k : cycle) text += " " + k + " ->";
                faults.push_back(text + " " + next);
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        walk.pop_back();
        state[kind] = 2;
    };
    for (const auto& [kind, names] : kinds)
        if (state[kind] == 0) visit(kind);
}

// Every fault of the tree at `root` (its src/, src/platform/kinds.txt and tests/) as one line naming
// the file and line that causes it.
std::vector<std::string> FindLayeringFaults(const fs::path& root) {
    std::vector<std::string> faults;
    const fs::path src = root / "src";
    const KindGraph kinds = ReadKinds(src / "platform" / "kinds.txt", faults);
    FindCycles(kinds, faults);
    for (const IncludeLine& inc : ReadIncludes(root, src)) {
        const std::string file = inc.file.substr(4);  // within src/
        const std::string from = PlatformFolder(file);
        const std::string to = PlatformFolder(inc.target);
        const std::string targetTop = TopFolder(inc.target);
        if (targetTop == "app" && TopFolder(file) != "app")
            faults.push_back(Where(inc) + ": nothing outside app/ may include app/");
        if (const std::string owner = InternalsOf(inc.target); !owner.empty() && owner != from)
            faults.push_back(Where(inc) + ": the internals of " + owner + " are included by " + owner + " alone");
        if (from.empty()) continue;
        if (!kinds.count(from)) {
            faults.push_back(Where(inc) + ": platform/" + from + " is not a kind of src/platform/kinds.txt");
            continue;
        }
        if (targetTop != "platform" && fs::is_directory(src / targetTop))
            faults.push_back(Where(inc) + ": the platform may not include the game folder " + targetTop + "/");
        if (to.empty() || to == from) continue;
        if (from == "core") faults.push_back(Where(inc) + ": core/ may not include another platform folder");
        else if (!kinds.at(from).count(to))
            faults.push_back(Where(inc) + ": " + from + " does not name " + to + " in src/platform/kinds.txt");
    }
    // A kind's own tests may reach into its internals; other tests go through its headers.
    for (const IncludeLine& inc : ReadIncludes(root, root / "tests")) {
        const std::string owner = InternalsOf(inc.target);
        if (!owner.empty() && inc.file.rfind("tests/platform/" + owner + "/", 0) != 0)
            faults.push_back(Where(inc) + ": the internals of " + owner + " are included by " + owner +
                             " and its tests alone");
    }
    return faults;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

TEST(LayeringTest, SourceTreeFollowsTheGraphOfKinds) {
    const auto faults = FindLayeringFaults(fs::path(GW_SOURCE_DIR));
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
    write("src/platform/kinds.txt",
          "# kinds\ncore:\nui: core\nrender: core ui\nphysics: core\naudio: core physics\nloop: core spin\nspin: loop\n");
    write("src/platform/core/node.h", "#pragma once\n#include \"platform/core/math.h\"\n#include \"platform/render/camera.h\"\n");
    write("src/platform/core/math.h", "#pragma once\n");
    write("src/platform/render/camera.h", "#pragma once\n#include \"platform/ui/canvas.h\"\n");
    write("src/platform/render/system.cpp", "#include \"platform/render/camera.h\"\n#include \"platform/physics/rope.h\"\n");
    write("src/platform/ui/canvas.h", "#pragma once\n#include <vector>\n#include \"platform/render/camera.h\"\n");
    write("src/platform/ui/text.cpp", "#include \"flow/game_manager.h\"\n");
    write("src/platform/physics/rope.h", "#pragma once\n#include \"platform/physics/internal/records.h\"\n");
    write("src/platform/physics/internal/records.h", "#pragma once\n");
    write("src/platform/audio/source.cpp", "#include \"platform/physics/internal/records.h\"\n");
    write("src/platform/stray/thing.h", "#pragma once\n#include \"platform/core/math.h\"\n");
    write("src/flow/game_manager.h", "#pragma once\n#include \"app/scenario_runner.h\"\n");
    write("src/app/scenario_runner.h", "#pragma once\n#include \"app/scenario_file.h\"\n");
    write("src/app/scenario_file.h", "#pragma once\n");
    write("tests/platform/physics/rope_test.cpp", "#include \"platform/physics/internal/records.h\"\n");
    write("tests/flow/manager_test.cpp", "#include \"platform/physics/internal/records.h\"\n");

    const std::vector<std::string> report = FindLayeringFaults(root);
    fs::remove_all(root);
    // app/ including itself, core including core and a kind its own internals are fine.
    const std::vector<std::string> expected = {
        "src/platform/kinds.txt: cycle between kinds: loop -> spin -> loop",
        "src/flow/game_manager.h:2: #include \"app/scenario_runner.h\": nothing outside app/ may include app/",
        "src/platform/audio/source.cpp:1: #include \"platform/physics/internal/records.h\": the internals of "
        "physics are included by physics alone",
        "src/platform/core/node.h:3: #include \"platform/render/camera.h\": core/ may not include another platform folder",
        "src/platform/render/system.cpp:2: #include \"platform/physics/rope.h\": render does not name physics in "
        "src/platform/kinds.txt",
        "src/platform/stray/thing.h:2: #include \"platform/core/math.h\": platform/stray is not a kind of "
        "src/platform/kinds.txt",
        "src/platform/ui/canvas.h:3: #include \"platform/render/camera.h\": ui does not name render in "
        "src/platform/kinds.txt",
        "src/platform/ui/text.cpp:1: #include \"flow/game_manager.h\": the platform may not include the game folder flow/",
        "tests/flow/manager_test.cpp:1: #include \"platform/physics/internal/records.h\": the internals of physics "
        "are included by physics and its tests alone",
    };
    EXPECT_EQ(report, expected) << Joined(report);
}

}  // namespace
