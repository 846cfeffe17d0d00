#pragma once
// A cpp-httplib server that a few slow or idle clients cannot take over. Every connection gets a
// thread of its own (a fixed pool is filled by as many clients that send a header line now and
// then), up to a bound in all and a smaller one per client address; a connection over either is
// closed at once. A connection may stay idle `idleSeconds` before a request, and a request's head
// must then arrive whole within `headerSeconds`: a client that trickles its headers is cut off
// however short its pauses, which a time-out on each read alone cannot do. Answers take as long as
// they need (the write time-out still bounds a reader that stopped reading).
//
// The server installs its own pre-routing handler (it marks the end of a request's head).
#include <httplib.h>

#include <map>
#include <mutex>
#include <string>

#include "platform/net/connection_limits.h"

namespace gw {

class GuardedHttpServer : public httplib::Server {
public:
    explicit GuardedHttpServer(ConnectionLimits limits = {});
    // After bind_to_port or bind_to_any_port: serves until stop(). The library listens with a
    // backlog of 5, so a burst of clients would wait for their connection retries (a second, then
    // three); the queue is widened first.
    bool Serve();

private:
    bool process_and_close_socket(socket_t sock) override;
    bool Admit(const std::string& client);
    void Leave(const std::string& client);
    bool WaitForRequest(socket_t sock) const;

    const ConnectionLimits limits_;
    std::mutex mutex_;
    int open_ = 0;
    std::map<std::string, int> perClient_;
};

}  // namespace gw
