#pragma once
// The local promotion server for development and tests: serves the files of a folder (the feeds
// and their images) over plain HTTP on the loopback interface only, and can misbehave on purpose.
// In served XML documents "{{host}}" becomes the host the request was addressed to, so the image
// addresses in a feed point back at whichever port the server runs on.
//
// Only regular files whose real path (links followed) lies inside the folder are served. Slow and
// idle clients cannot stop it answering others (see GuardedHttpServer).
//
// With a page folder it also serves the browser build's page: a path that the promotion folder
// does not have is looked up there ("/" is its index.html) by the same rules, and sent as it is,
// without faults, so the page and its feeds come from one origin.
//
// Faults: delay (answers after `delaySeconds`), status500, truncate (announces the whole body,
// sends half, closes), garbage (200 with bytes that are no document), huge (200 announcing and
// sending a body far over the game's cap), drip (the body in small pieces spread over
// `dripSeconds`), close (drops each connection without a byte of answer).
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/result.h"
#include "platform/net/connection_limits.h"

namespace gw {

enum class PromoFault { None, Delay, Status500, Truncate, Garbage, Huge, Drip, Close };

const char* PromoFaultName(PromoFault fault);
std::optional<PromoFault> PromoFaultFromName(const std::string& name);

struct PromoServerOptions {
    std::string folder = "data/promo";
    std::string pageFolder;  // empty: no page
    int port = 0;  // 0: any free port
    PromoFault fault = PromoFault::None;
    double delaySeconds = 3;
    double dripSeconds = 2;
    size_t hugeBytes = 6u << 20;
    ConnectionLimits limits;
    // One line per request ("GET /path 200 1234 bytes"); called from the server's threads, one at a time.
    std::function<void(const std::string&)> log;
};

class PromoServer {
public:
    explicit PromoServer(PromoServerOptions options);
    ~PromoServer();
    PromoServer(const PromoServer&) = delete;
    PromoServer& operator=(const PromoServer&) = delete;

    // Binds 127.0.0.1 and serves on a thread of its own.
    Status Start();
    void Stop();
    int port() const { return port_; }
    // "127.0.0.1:PORT"
    std::string host() const;
    // Runs until Stop() from another thread (the serve-promo command).
    void Wait();

    struct Impl;

private:
    PromoServerOptions options_;
    std::unique_ptr<Impl> impl_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace gw
