/*
 * Parses the program's arguments and runs one of its forms: a subcommand, or the game's window
 * when none is named. CLI11 writes the arguments into locals of RunCommandLine, and the chosen
 * form then checks what the parser could not. For the window, --scene is first settled as either a
 * scene name of the build or a file opened alone; that choice decides the data folder, the scene
 * list and the start index handed to RunGameWindow. Arguments that are refused give exit code 2,
 * otherwise the form's own result is returned.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/build_config.h"
#include "app/data_root.h"
#include "app/game_window.h"
#include "app/scenario/runner.h"
#include "app/serve_promo.h"
#include "app/type_catalogue.h"
#include "platform/net/promotion_host.h"
#include "platform/core/file_read.h"
#include "platform/core/result.h"
#include "platform/core/scene_file.h"
#include "platform/render/window.h"

namespace gw {

namespace {

namespace fs = std::filesystem;

// The build index of the scene called `name`; the error lists the names there are.
Result<int> FindScene(const std::vector<std::string>& build, const std::string& name) {
    // Names passed on the way are kept for the error at the end. A scene file that cannot be read
    // before the match ends the search with that file's error; files after the match are not
    // opened.
    std::string names;
    for (size_t i = 0; i < build.size(); ++i) {
        auto n = ReadSceneName(build[i]);
        if (!n.ok()) return Error{n.error()};
        if (*n == name) return static_cast<int>(i);
        names += (names.empty() ? "" : ", ") + *n;
    }
    return Error{"no scene file or scene of the build called '" + name + "' (the build has " + names + ")"};
}

// `--scene NAME`: the scene file under data/scenes whose scene is called NAME.
std::string FindSceneFileByName(const std::string& dataRoot, const std::string& name) {
    // With ec given, a missing scenes folder makes the loop empty instead of throwing. Files that
    // cannot be read or are not JSON are passed over, and an empty result means no match. The
    // directory order is unspecified, so two files with the same scene name have no fixed winner.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(dataRoot) / "scenes", ec)) {
        if (entry.path().extension() != ".json") continue;
        auto text = ReadRegularFile(entry.path().string());
        if (!text.ok()) continue;
        auto json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_object() && json.value("scene", std::string()) == name) return entry.path().string();
    }
    return {};
}

// Reads "1280x720" as the number 1280, the character x and the number 720. Both sides must lie in
// 64 to 16384. On failure size keeps its old value.
bool ParseSize(const std::string& text, glm::ivec2& size) {
    int w = 0, h = 0;
    char x = 0;
    std::istringstream in(text);
    if (!(in >> w >> x >> h) || x != 'x' || w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    size = {w, h};
    return true;
}

// An empty --promo-host is the default one.
bool PromoHostOptionValid(const std::string& host) {
    if (host.empty() || PromotionHost::IsValidHost(host)) return true;
    std::cerr << "groundworks: --promo-host wants HOST or HOST:PORT, e.g. 127.0.0.1:8080\n";
    return false;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    CLI::App app{"Groundworks. Without arguments opens the game's window on the build in data/build.json."};
    // No subcommand is allowed as well as one, because the window form has none.
    app.require_subcommand(0, 1);
    std::string scenarioFile;
    ScenarioRunOptions scenarioOptions;
    auto* scenario = app.add_subcommand("scenario", "run a scenario file headless");
    scenario->add_option("file", scenarioFile, "scenario JSON file")->required();
    scenario->add_option("--promo-host", scenarioOptions.promoHost,
                         "send the run's requests to this running promotion server, HOST[:PORT], over the network "
                         "(a scenario's own \"web\" table still answers instead)");
    scenario->add_option("--settings-file", scenarioOptions.settingsFile,
                         "keep the run's settings store in this file, as the game does (default: in memory)");

    auto* types = app.add_subcommand(
        "types", "print every component type with its fields and operations (Markdown, kept as docs/types.md)");

    PromoServerOptions serve;
    std::string faultName = "none";
    auto* servePromo = app.add_subcommand("serve-promo", "serve the promotion feeds and images on 127.0.0.1");
    servePromo->add_option("dir", serve.folder, "folder to serve (default: the data folder's promo/)");
    servePromo->add_option("--port", serve.port, "port (default 0: any free port)")->check(CLI::Range(0, 65535));
    servePromo->add_option("--page", serve.pageFolder, "also serve this folder (the browser build's page) from the same origin");
    servePromo->add_option("--fault", faultName, "misbehave: none, delay, status500, truncate, garbage, huge, drip, close");
    servePromo->add_option("--delay", serve.delaySeconds, "seconds the delay fault waits (default 3)")
        ->check(CLI::Range(0.0, 60.0));
    servePromo->add_option("--drip", serve.dripSeconds, "seconds the drip fault spreads a body over (default 2)")
        ->check(CLI::Range(0.0, 60.0));
    // Cleared before parsing, so that an empty folder afterwards means no dir was given and the
    // data folder's promo/ is looked up instead.
    serve.folder.clear();

    GameWindowOptions window;
    std::string sceneFile, size;
    std::vector<std::string> buildFiles;
    bool noVsync = false;
    bool noUi = false;
    auto* sceneOpt = app.add_option("--scene", sceneFile,
                                    "start at this scene of the build (its name, e.g. MainMenu), or open this scene file alone");
    // Excluding --scene matters further down, where a scene file that opens alone replaces
    // buildFiles; without it a given --build list would be lost there.
    app.add_option("--build", buildFiles, "open this build of scene files (the first is loaded)")->excludes(sceneOpt);
    auto* shot = app.add_option("--screenshot", window.screenshot, "draw to a PNG file and exit");
    app.add_option("--after", window.after, "seconds of play before the screenshot (default 1)")
        ->needs(shot)
        ->check(CLI::Range(0.0f, 3600.0f));
    app.add_option("--press", window.press, "press these buttons (object paths), one a frame, before the screenshot")
        ->needs(shot);
    app.add_option("--bench", window.benchSeconds, "run this many seconds without vsync and print the frame times")
        ->excludes(shot)
        ->check(CLI::Range(0.1f, 3600.0f));
    app.add_option("--level", window.level, "start the level scene at this level, as if chosen in the menu")
        ->check(CLI::Range(1, 999));
    app.add_option("--size", size, "window size, e.g. 1280x720");
    std::string shadows;
    app.add_option("--shadows", shadows, "shadow quality for this run: off, low or high")
        ->check(CLI::IsMember({"off", "low", "high"}));
    app.add_option("--msaa", window.samples,
                   "multisampling, samples per pixel (default 4, none on a software rasteriser; 0 for none)")
        ->check(CLI::Range(0, 16));
    app.add_flag("--no-vsync", noVsync, "do not wait for the display's refresh");
    app.add_flag("--no-ui", noUi, "draw only the 3D view, no canvases (pictures of a level)");
    app.add_option("--promo-host", window.promoHost, "the promotion server, HOST[:PORT] (default: data/build.json's)");
    app.add_option("--also", window.alsoScenes, "scene files loaded beside the first (overlays to look at)");
    app.add_option("--set", window.settings, "KEY=VALUE put in the settings store first (e.g. resolutionScale=50)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help through the same exception; exit prints the text and gives 0 for
        // it. Its various error codes are all turned into 2.
        return app.exit(e) == 0 ? 0 : 2;
    }
    if (*scenario) {
        if (!PromoHostOptionValid(scenarioOptions.promoHost)) return 2;
#ifdef __EMSCRIPTEN__
        if (!scenarioOptions.promoHost.empty()) {
            std::cerr << "groundworks: a scenario against a live promotion server runs only in the desktop build\n";
            return 2;
        }
#endif
        return RunScenarioFile(scenarioFile, std::cout, scenarioOptions);
    }
    if (*types) {
        WriteTypeCatalogue(TypeRegistry::Global(), std::cout);
        // A stream that failed while writing, for instance on a full disk, gives 1, so a cut-off
        // catalogue does not pass as a good one.
        return std::cout.good() ? 0 : 1;
    }
    if (*servePromo) {
#ifdef __EMSCRIPTEN__
        std::cerr << "groundworks: the promotion server is part of the desktop build only\n";
        return 2;
#else
        // The parser takes any text for --fault, so the name is checked here.
        auto fault = PromoFaultFromName(faultName);
        if (!fault) {
            std::cerr << "groundworks: unknown --fault '" << faultName << "'\n";
            return 2;
        }
        serve.fault = *fault;
        if (serve.folder.empty()) serve.folder = FindDataRoot(fs::current_path(), ExecutablePath()) + "/promo";
        return RunServePromo(std::move(serve), std::cout, std::cerr);
#endif
    }
    if (!PromoHostOptionValid(window.promoHost)) return 2;

    if (!size.empty() && !ParseSize(size, window.size)) {
        std::cerr << "groundworks: --size wants WIDTHxHEIGHT, e.g. 1280x720\n";
        return 2;
    }
    window.vsync = !noVsync;
    // Without --shadows the window options keep their default. Otherwise off is 0, low is 1 and
    // high is 2; IsMember has already refused other words, so the last case can only be high.
    if (!shadows.empty()) window.shadowQuality = shadows == "off" ? 0 : (shadows == "low" ? 1 : 2);
    window.drawUi = !noUi;
    // The subcommands have returned by now, so this check does not stop them on a machine without
    // a display.
    if (!Window::DisplayNamed()) {
        std::cerr << kNoDisplayMessage << '\n';
        return 2;
    }
    const fs::path executable = ExecutablePath();
    // A scene of the build by name starts the whole build there; another scene under data/scenes by
    // name, or a scene file, opens alone.
    bool sceneByName = false;
    std::string buildRoot;  // the data folder of the build the scene file belongs to
    if (!sceneFile.empty() && fs::is_regular_file(sceneFile)) {
        // A file of the game's own build starts the whole build there, so that its buttons reach
        // the loading scene and the menus (a level opened alone could not go on to the next).
        const std::string root = FindDataRoot(fs::path(sceneFile).parent_path(), executable);
        // A build.json that cannot be read is no error at this point: the file is then simply
        // opened alone.
        if (auto build = ReadBuildConfig(root); build.ok())
            for (const std::string& scene : build->scenes) {
                std::error_code ec;
                if (fs::equivalent(scene, sceneFile, ec)) {
                    if (auto name = ReadSceneName(scene); name.ok()) {
                        // From here on sceneFile holds the scene's name and no longer a path, as
                        // the search for the start index needs. If the name cannot be read,
                        // sceneByName stays false and the file opens alone.
                        sceneFile = *name;
                        sceneByName = true;
                        buildRoot = root;
                    }
                    break;
                }
            }
    }
    // What is left is a name, or a path to no file. The build is searched first, so its scene wins
    // over another file under scenes with the same name. The sceneByName test keeps out a name
    // that was just taken from a file.
    if (!sceneFile.empty() && !sceneByName && !fs::is_regular_file(sceneFile)) {
        const std::string root = FindDataRoot(fs::current_path(), executable);
        auto build = ReadBuildConfig(root);
        sceneByName = build.ok() && FindScene(build->scenes, sceneFile).ok();
        if (!sceneByName) {
            std::string byName = FindSceneFileByName(root, sceneFile);
            if (byName.empty()) {
                std::cerr << "groundworks: --scene " << sceneFile << ": no such scene file or scene name\n";
                return 2;
            }
            sceneFile = byName;
        }
    }
    if (!sceneFile.empty() && !sceneByName) buildFiles = {sceneFile};
    if (!buildFiles.empty()) {
        // The data folder is looked for from the first scene file, not from the working folder.
        // This branch does not take promo_host from build.json, so the host stays as given on the
        // command line.
        window.dataRoot = FindDataRoot(fs::path(buildFiles.front()).parent_path(), executable);
        window.build = buildFiles;
    } else {
        // A scene file that led to its build keeps that build's data folder, even when the program
        // was started from another source tree.
        window.dataRoot = buildRoot.empty() ? FindDataRoot(fs::current_path(), executable) : buildRoot;
        auto build = ReadBuildConfig(window.dataRoot);
        if (!build.ok()) {
            std::cerr << "groundworks: " << build.error() << '\n';
            return 2;
        }
        window.build = build->scenes;
        // The command line wins over build.json; both may be empty, which leaves the default host.
        if (window.promoHost.empty()) window.promoHost = build->promoHost;
        if (sceneByName) {
            // The earlier search kept only whether the name exists, so the index is found here. It
            // counts from 0: the third scene of the build gives 2.
            auto index = FindScene(window.build, sceneFile);
            if (!index.ok()) {
                std::cerr << "groundworks: " << index.error() << '\n';
                return 2;
            }
            window.startIndex = *index;
        }
    }
    return RunGameWindow(window, std::cout, std::cerr);
}

}  // namespace gw
