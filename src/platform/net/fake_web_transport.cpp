/*
 * Answers web requests from a table of prepared replies. Start looks up the reply and works out
 * when it is due; Poll fills in each exchange whose time has come and then drops it.
 */
#include "platform/net/fake_web_transport.h"

#include <algorithm>

namespace gw {

std::string FakeWebTransport::PathOf(const std::string& url) {
    auto scheme = url.find("://");
    size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    size_t slash = url.find_first_of("/?#", hostStart);
    if (slash == std::string::npos) return "/";
    std::string rest = url.substr(slash);
    if (auto hash = rest.find('#'); hash != std::string::npos) rest.resize(hash);
    if (rest.empty() || rest[0] != '/') rest.insert(rest.begin(), '/');
    return rest;
}

void FakeWebTransport::Start(std::shared_ptr<WebExchange> exchange, const WebLimits& limits, double now) {
    cap_ = limits.maxBodyBytes;
    Pending p;
    // Pointers into a std::map stay valid as keys are added. Replacing an answer under the same
    // key changes what a waiting request receives, but not when.
    if (auto it = table_.find(exchange->url); it != table_.end()) p.answer = &it->second;
    else if (auto path = table_.find(PathOf(exchange->url)); path != table_.end()) p.answer = &path->second;
    p.due = now + (p.answer ? p.answer->delay : 0);
    p.exchange = std::move(exchange);
    pending_.push_back(std::move(p));
}

void FakeWebTransport::Poll(double now) {
    for (Pending& p : pending_) {
        // The small tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to
        // slightly less than 1.
        if (now + 1e-9 < p.due) continue;
        WebExchange& x = *p.exchange;
        if (!p.answer) {
            x.status = 404;
            x.error = "HTTP 404";
        } else if (!p.answer->error.empty()) {
            x.error = p.answer->error;
        } else {
            x.status = p.answer->status;
            if (p.answer->body.size() > cap_) x.error = "response larger than " + std::to_string(cap_) + " bytes";
            else x.body = p.answer->body;
            // A body over the cap keeps its size error even when the status is 400 or more.
            if (x.error.empty() && x.status >= 400) x.error = "HTTP " + std::to_string(x.status);
        }
        x.progress = x.error.empty() ? 1.0f : 0.0f;
        x.transferred = true;
    }
    std::erase_if(pending_, [](const Pending& p) { return p.exchange->transferred; });
}

}  // namespace gw
