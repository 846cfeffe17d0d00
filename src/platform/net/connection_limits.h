#pragma once
// How many connections a server holds and how long a client may take before its request (see
// GuardedHttpServer).

namespace gw {

struct ConnectionLimits {
    int maxConnections = 256;
    int maxPerClient = 8;
    double headerSeconds = 2;
    double idleSeconds = 1;  // before the first request and between kept-alive ones
};

}  // namespace gw
