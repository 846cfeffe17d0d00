#include "app/browser_main_loop.h"

#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game_session.h"
#include "app/scenario/value_paths.h"
#include "platform/services/browser_storage.h"
#include "platform/services/settings_store.h"

namespace gw {

namespace {

// clang-format off
EM_JS(void, gw_first_frame_drawn, (), { if (Module.groundworksFirstFrame) Module.groundworksFirstFrame(); });
// clang-format on

struct BrowserRun;
BrowserRun* g_run = nullptr;  // the page has one game; the page's script reads its settings here

struct BrowserRun {
    GameWindowOptions options;
    std::ostream* out;
    std::ostream* err;
    std::unique_ptr<GameSession> session;
    bool drawn = false;
};

void End(BrowserRun* run, int status) {
    emscripten_cancel_main_loop();
    if (run->session) run->session->Finish(*run->out);
    g_run = nullptr;
    delete run;
    std::exit(status);
}

void BrowserFrame(void* arg) {
    auto* run = static_cast<BrowserRun*>(arg);
    if (!run->session) {
        if (!BrowserStorageReady()) return;  // the stored settings are still being read in
        run->session = GameSession::Open(run->options, *run->out, *run->err);
        if (!run->session) return End(run, 2);
    }
    if (!run->session->Frame()) return End(run, 0);
    if (!run->drawn) {
        run->drawn = true;
        gw_first_frame_drawn();
    }
}

}  // namespace

int RunInBrowserFrames(const GameWindowOptions& options, std::ostream& out, std::ostream& err) {
    MountBrowserStorage(std::filesystem::path(SettingsStore::DefaultPath()).parent_path().string());
    auto* run = g_run = new BrowserRun{options, &out, &err, nullptr};
    // 0: the browser's own frame rate; true: this call does not return, the stack is left as it is.
    emscripten_set_main_loop_arg(BrowserFrame, run, 0, true);
    return 2;  // not reached
}

}  // namespace gw

// A scenario value path of the running game (`object:property` or `namespace:name`, as scenario
// files write them), read as JSON text: {"error": ...} for a path that names nothing, null before
// the game has started. The page's script and the browser tests read the game through it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* groundworks_value(const char* path) {
    static std::string text;
    text = "null";
    if (gw::g_run && gw::g_run->session) {
        auto value = gw::ReadValuePath(gw::g_run->session->engine(), path);
        text = value.ok() ? value->dump() : gw::Json{{"error", value.error()}}.dump();
    }
    return text.c_str();
}
