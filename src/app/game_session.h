#pragma once
// One windowed run: the window, the engine on it and what feeds it events, stepped a frame at a
// time, so that the same run can be driven by a loop (the desktop) or by the browser's animation
// frames. See game_window.h for the modes.
#include <ctime>
#include <memory>
#include <ostream>

#include "app/frame_timing.h"
#include "app/game_window.h"
#include "app/run_only_setting.h"
#include "app/url_opener.h"
#include "app/window_events.h"
#include "platform/core/engine.h"
#include "platform/render/window.h"

namespace gw {

class GameSession {
public:
    // Returns null after writing why to `err` (then the run's exit status is 2).
    static std::unique_ptr<GameSession> Open(const GameWindowOptions& o, std::ostream& out, std::ostream& err);

    // One frame on real time; false when the game has ended (window closed, quit, bench over).
    bool Frame();
    int Screenshot(std::ostream& out, std::ostream& err);
    // After the run: the frame-time split of a bench run.
    void Finish(std::ostream& out);
    // Waits out what is left of the frame under the player's frame-rate cap (a desktop loop's part).
    void Pace();
    bool playing() const { return o_.screenshot.empty() && o_.benchSeconds <= 0; }
    Engine& engine() { return engine_; }

private:
    GameSession(const GameWindowOptions& o, std::unique_ptr<Window> window) : o_(o), window_(std::move(window)) {}

    GameWindowOptions o_;
    std::unique_ptr<Window> window_;
    // Declared after the window: the engine, and the GL objects its renderer owns, go first.
    Engine engine_;
    PhysicsTimerEnd* physicsTimer_ = nullptr;
    std::unique_ptr<RunOnlySetting> shadows_;
    std::unique_ptr<WindowEvents> events_;
    UrlOpener urls_;
    FrameSplit split_;
    std::clock_t cpuBegin_ = 0;
    BenchClock::time_point begin_, last_, frameStart_;
};

}  // namespace gw
