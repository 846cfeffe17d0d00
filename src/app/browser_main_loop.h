#pragma once
// The windowed game in the browser: the page's animation frames drive it, one engine frame each,
// and nothing waits inside a frame. Before the first frame the stored files (the settings store's
// folder) are read back in from the page's IndexedDB; the page is told when the first frame is on
// the screen (Module.groundworksFirstFrame) and the run's end comes back as the program's exit.
#include <ostream>

#include "app/game_window.h"

namespace gw {

// Starts the frames and returns without coming back into the caller (the browser's event loop
// takes over); 2 when the game could not start.
int RunInBrowserFrames(const GameWindowOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gw
