#pragma once
// The browser's transport: the page's own fetch(), started from here and read back once per poll.
// The script keeps each request's state on its side (no callback ever reaches into C++ memory, so a
// request dropped mid-flight leaves nothing dangling) and applies the same limits as the desktop's
// libcurl transport: a connect time-out (a page sees no moment between connecting and the response's
// headers, so it runs until those: stricter than libcurl's for a server slow to answer), a
// whole-request time-out, and the body cap, counted as the body streams in so an endless body is
// cut off at the cap, not stored.
// Errors read as libcurl's do, so the game's log lines are the same on both.
#include <memory>
#include <vector>

#include "platform/net/web_client.h"

namespace gw {

class FetchTransport : public WebTransport {
public:
    FetchTransport() = default;
    ~FetchTransport() override;
    FetchTransport(const FetchTransport&) = delete;
    FetchTransport& operator=(const FetchTransport&) = delete;

    void Start(std::shared_ptr<WebExchange> exchange, const WebLimits& limits, double now) override;
    void Poll(double unscaledTime) override;
    bool idle() const override { return transfers_.empty(); }

private:
    struct Transfer {
        std::shared_ptr<WebExchange> exchange;
        int id = 0;  // the script's handle
        WebLimits limits;
    };
    void Complete(Transfer& t);

    std::vector<Transfer> transfers_;
};

}  // namespace gw
