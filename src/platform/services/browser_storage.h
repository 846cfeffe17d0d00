#pragma once
// The browser build's files that outlive the page: one folder kept in the page's IndexedDB through
// emscripten's IDBFS. Its contents are read in once, asynchronously, before the game opens anything
// there; after that the files work in memory, and each flush writes the whole folder back (also
// asynchronously: nothing here waits). The settings store flushes after every save, so a tab
// closed at any moment keeps everything that was saved.
#include <string>

namespace gw {

// Mounts `folder` (created as needed) and starts reading its stored contents in.
void MountBrowserStorage(const std::string& folder);
// True once the stored contents are in (or could not be read: then the folder starts empty).
bool BrowserStorageReady();
// Writes the folder back to IndexedDB. A flush asked for while one runs follows it.
void FlushBrowserStorage();

}  // namespace gw
