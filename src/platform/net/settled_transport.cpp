/*
 * Forwards requests to the libcurl transport and repeats its poll with one frozen unscaledTime, a
 * millisecond apart, until it reports idle.
 */
#include "platform/net/settled_transport.h"

#include <chrono>
#include <thread>

namespace gw {

void SettledTransport::Start(std::shared_ptr<WebExchange> exchange, const WebLimits& limits, double now) {
    curl_.Start(std::move(exchange), limits, now);
}

void SettledTransport::Poll(double unscaledTime) {
    curl_.Poll(unscaledTime);
    while (!curl_.idle()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        curl_.Poll(unscaledTime);
    }
}

}  // namespace gw
