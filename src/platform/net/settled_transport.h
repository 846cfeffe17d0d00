#pragma once
// The real network, settled at every poll: a poll waits (in wall-clock time) until every request
// has finished, which libcurl's time-outs bound. A run on simulated time against a live server then
// takes the same frames every time, however fast the machine steps its frames: scenario runs and
// screenshots, never the played game.
#include "platform/net/curl_transport.h"

namespace gw {

class SettledTransport : public WebTransport {
public:
    void Start(std::shared_ptr<WebExchange> exchange, const WebLimits& limits, double now) override;
    void Poll(double unscaledTime) override;
    bool idle() const override { return curl_.idle(); }
    bool replayable() const override { return true; }

private:
    CurlTransport curl_;
};

}  // namespace gw
