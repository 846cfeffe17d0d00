#pragma once
// Opens the URLs the game accepted (web and store links) outside the game: the desktop's opener,
// started directly and never through a shell; in the browser, a new tab without access back to
// the game's page.
#include <string>
#include <vector>

#include <sys/types.h>

namespace gw {

class UrlOpener {
public:
    void Open(const std::string& url);
    // Collects openers that have finished (call once a frame).
    void Reap();

private:
    std::vector<pid_t> children_;
};

}  // namespace gw
