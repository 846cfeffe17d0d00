#pragma once
// The groundworks command line: no arguments opens the game's window; `scenario FILE` runs a
// scenario headless.
namespace gw {
int RunCommandLine(int argc, char** argv);
}
