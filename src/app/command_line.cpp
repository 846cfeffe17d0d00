#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/data_root.h"
#include "app/game_window.h"
#include "app/scenario_runner.h"
#include "platform/core/result.h"
#include "platform/render/window.h"

namespace gw {

namespace {

namespace fs = std::filesystem;

// data/build.json: the game's scenes in build order, as paths relative to data/.
Result<std::vector<std::string>> ReadBuildList(const std::string& dataRoot) {
    const std::string file = dataRoot + "/build.json";
    std::ifstream in(file);
    if (!in) return Error{"there is no scene to open: " + file + " is missing (or use --scene FILE)"};
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_array() || json.empty())
        return Error{file + ": expected a non-empty JSON array of scene files"};
    std::vector<std::string> out;
    for (const auto& entry : json) {
        if (!entry.is_string()) return Error{file + ": every entry must be a scene file name"};
        const std::string rel = entry.get<std::string>();
        if (rel.empty() || rel.front() == '/' || rel.find("..") != std::string::npos)
            return Error{file + ": '" + rel + "' must be a path inside the data folder"};
        out.push_back(dataRoot + "/" + rel);
    }
    return out;
}

bool ParseSize(const std::string& text, glm::ivec2& size) {
    int w = 0, h = 0;
    char x = 0;
    std::istringstream in(text);
    if (!(in >> w >> x >> h) || x != 'x' || w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    size = {w, h};
    return true;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    CLI::App app{"Groundworks. Without arguments opens the game's window on the build in data/build.json."};
    app.require_subcommand(0, 1);
    std::string scenarioFile;
    auto* scenario = app.add_subcommand("scenario", "run a scenario file headless");
    scenario->add_option("file", scenarioFile, "scenario JSON file")->required();

    GameWindowOptions window;
    std::string sceneFile, size;
    std::vector<std::string> buildFiles;
    bool noVsync = false;
    auto* sceneOpt = app.add_option("--scene", sceneFile, "open this scene file");
    app.add_option("--build", buildFiles, "open this build of scene files (the first is loaded)")->excludes(sceneOpt);
    auto* shot = app.add_option("--screenshot", window.screenshot, "draw to a PNG file and exit");
    app.add_option("--after", window.after, "seconds of play before the screenshot (default 1)")
        ->needs(shot)
        ->check(CLI::Range(0.0f, 3600.0f));
    app.add_option("--bench", window.benchSeconds, "run this many seconds without vsync and print the frame times")
        ->excludes(shot)
        ->check(CLI::Range(0.1f, 3600.0f));
    app.add_option("--size", size, "window size, e.g. 1280x720");
    std::string shadows;
    app.add_option("--shadows", shadows, "shadow quality for this run: off, low or high")
        ->check(CLI::IsMember({"off", "low", "high"}));
    app.add_option("--msaa", window.samples,
                   "multisampling, samples per pixel (default 4, none on a software rasteriser; 0 for none)")
        ->check(CLI::Range(0, 16));
    app.add_flag("--no-vsync", noVsync, "do not wait for the display's refresh");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    if (*scenario) return RunScenarioFile(scenarioFile, std::cout);

    if (!size.empty() && !ParseSize(size, window.size)) {
        std::cerr << "groundworks: --size wants WIDTHxHEIGHT, e.g. 1280x720\n";
        return 2;
    }
    window.vsync = !noVsync;
    if (!shadows.empty()) window.shadowQuality = shadows == "off" ? 0 : (shadows == "low" ? 1 : 2);
    if (!Window::DisplayNamed()) {
        std::cerr << kNoDisplayMessage << '\n';
        return 2;
    }
    const fs::path executable = ExecutablePath();
    if (!sceneFile.empty()) buildFiles = {sceneFile};
    if (!buildFiles.empty()) {
        window.dataRoot = FindDataRoot(fs::path(buildFiles.front()).parent_path(), executable);
        window.build = buildFiles;
    } else {
        window.dataRoot = FindDataRoot(fs::current_path(), executable);
        auto build = ReadBuildList(window.dataRoot);
        if (!build.ok()) {
            std::cerr << "groundworks: " << build.error() << '\n';
            return 2;
        }
        window.build = *build;
    }
    return RunGameWindow(window, std::cout, std::cerr);
}

}  // namespace gw
