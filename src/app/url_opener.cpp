/*
 * Each opened URL starts one child process, whose pid is kept until Reap finds that it has ended;
 * the browser build has no child process, so Reap does nothing there.
 */
#include "app/url_opener.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace gw {

#ifdef __EMSCRIPTEN__

// clang-format off
EM_JS(void, gw_open_tab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); });
// clang-format on

void UrlOpener::Open(const std::string& url) { gw_open_tab(url.c_str()); }

void UrlOpener::Reap() {}

#else

void UrlOpener::Open(const std::string& url) {
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0) children_.push_back(pid);
}

void UrlOpener::Reap() {
    // With WNOHANG, waitpid gives 0 while the child still runs, which keeps the entry; the pid of
    // a finished child or -1 on an error drops it.
    std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

#endif

}  // namespace gw
