#pragma once
// A transport that answers from a table instead of the network (scenarios and tests). A key is a
// whole URL, or a path beginning with "/" that matches a request to any host (the path with its
// query). A whole-URL key wins over a path key. A request that no key matches finishes with
// "HTTP 404". An answer comes at the first poll at least `delay` seconds of unscaled time after the
// request was made, so with no delay a request finishes at the end of the frame that made it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/web_client.h"

namespace gw {

struct FakeWebAnswer {
    std::string body;
    std::string error;  // finishes with this error text
    long status = 200;  // >= 400 finishes with "HTTP <status>"
    double delay = 0;
};

class FakeWebTransport : public WebTransport {
public:
    void Answer(const std::string& key, FakeWebAnswer answer) { table_[key] = std::move(answer); }

    void Start(std::shared_ptr<WebExchange> exchange, const WebLimits& limits, double now) override;
    void Poll(double unscaledTime) override;
    bool idle() const override { return pending_.empty(); }
    bool replayable() const override { return true; }

    // "/path?query" of a URL ("/" when it has none).
    static std::string PathOf(const std::string& url);

private:
    struct Pending {
        std::shared_ptr<WebExchange> exchange;
        const FakeWebAnswer* answer = nullptr;  // null: no key matched
        double due = 0;
    };

    std::map<std::string, FakeWebAnswer> table_;
    std::vector<Pending> pending_;
    size_t cap_ = 0;
};

}  // namespace gw
