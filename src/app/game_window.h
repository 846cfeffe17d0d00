#pragma once
// The windowed game: opens the window, loads the first scene of a build and runs the engine on
// real time until the window closes or the game quits.
//
// `screenshot` mode steps exactly 1/60 s per frame (so a picture is repeatable) until `after`
// seconds have passed, writes the last frame as a PNG and ends. `benchSeconds` > 0 runs on real
// time with vsync off for that long and prints the frame rate and the frame-time split.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace gw {

struct GameWindowOptions {
    std::vector<std::string> build;  // scene files
    int startIndex = 0;              // the scene of the build opened first
    std::string dataRoot = "data";
    glm::ivec2 size{1280, 720};
    bool vsync = true;
    std::string screenshot;  // a PNG to write; empty = play
    float after = 1;
    float benchSeconds = 0;
    int level = 0;  // > 0: the run starts as if that level had been chosen in the menu
    bool drawUi = true;  // off: only the 3D view is drawn (pictures of a level)
    // Screenshot mode: buttons pressed in this order after the first frame, one per frame (a menu
    // panel opened for its picture).
    std::vector<std::string> press;
    std::string promoHost;                // empty: the default host
    std::vector<std::string> alsoScenes;  // loaded beside the first scene
    // KEY=VALUE entries put in the settings store before the first scene loads (whole numbers
    // as integers, anything else as a string); in a screenshot run the store lives in memory.
    std::vector<std::string> settings;
    // Graphics for this run, over the player's settings: a shadow quality (0 off, 1 low, 2 high;
    // -1 = the setting's) and multisampling (samples per pixel; 0 or 1 = none; -1 = the window's
    // choice, see WindowOptions).
    int shadowQuality = -1;
    int samples = -1;
};

inline constexpr const char* kNoDisplayMessage =
    "groundworks: no display (set DISPLAY or run `groundworks scenario FILE` for a headless run)";

// Log lines and reports go to `out`, failures to `err`. Returns 0 on a normal end, 1 when the
// screenshot could not be written, 2 when there is no display or the build does not load.
int RunGameWindow(const GameWindowOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gw
