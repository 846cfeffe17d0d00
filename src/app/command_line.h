#pragma once
// The groundworks command line:
//   groundworks                          the game's window on the build listed in data/build.json
//   groundworks --scene FILE | --build FILE...   the window on other scene files
//   groundworks ... --screenshot PNG --after SECONDS   draw that far, write the picture, exit
//   groundworks ... --bench SECONDS      print the frame rate and where the frame time goes
//   groundworks scenario FILE            run a scenario headless
// Without a display the window forms print one line and exit 2.
namespace gw {
int RunCommandLine(int argc, char** argv);
}
