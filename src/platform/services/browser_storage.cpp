/*
 * Keeps a folder in IndexedDB through JavaScript functions that share one state object,
 * Module.gwStorage. Mounting creates it, the end of the first read sets its ready flag, and
 * flushes do nothing until then, so a half-read folder never overwrites what is stored.
 */
#include "platform/services/browser_storage.h"

#include <emscripten.h>

#include <filesystem>
#include <system_error>

namespace gw {

// clang-format off
EM_JS(void, gw_storage_mount, (const char* folder), {
    const path = UTF8ToString(folder);
    const state = Module.gwStorage = { path: path, ready: false, flushing: false, again: false };
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, (error) => {
        if (error) console.error("groundworks: stored files could not be read: " + error);
        state.ready = true;
    });
});

EM_JS(int, gw_storage_ready, (), { return Module.gwStorage && Module.gwStorage.ready ? 1 : 0; });

// Requests during a running flush only set a flag: three of them cause one more write, not three.
EM_JS(void, gw_storage_flush, (), {
    const state = Module.gwStorage;
    if (!state || !state.ready) return;
    if (state.flushing) { state.again = true; return; }
    state.flushing = true;
    const run = () => FS.syncfs(false, (error) => {
        if (error) console.error("groundworks: files could not be stored: " + error);
        if (state.again) { state.again = false; run(); } else { state.flushing = false; }
    });
    run();
});
// clang-format on

void MountBrowserStorage(const std::string& folder) {
    std::error_code ec;
    // The mount point has to exist before IDBFS is mounted on it.
    std::filesystem::create_directories(folder, ec);
    gw_storage_mount(folder.c_str());
}

bool BrowserStorageReady() { return gw_storage_ready() != 0; }

void FlushBrowserStorage() { gw_storage_flush(); }

}  // namespace gw
