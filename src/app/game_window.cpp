/*
 * Opens one session and maps how it ends to the exit status: a screenshot run returns its
 * picture's result, while other runs step frames until one returns false, then report.
 */
#include "app/game_window.h"

#include "app/game_session.h"
#ifdef __EMSCRIPTEN__
#include "app/browser_main_loop.h"
#endif

namespace gw {

int RunGameWindow(const GameWindowOptions& o, std::ostream& out, std::ostream& err) {
#ifdef __EMSCRIPTEN__
    // Only screenshot runs go past this point in the browser.
    if (o.screenshot.empty()) return RunInBrowserFrames(o, out, err);
#endif
    auto session = GameSession::Open(o, out, err);
    if (!session) return 2;
    if (!o.screenshot.empty()) return session->Screenshot(out, err);
    while (session->Frame())
        if (session->playing()) session->Pace();
    session->Finish(out);
    return 0;
}

}  // namespace gw
