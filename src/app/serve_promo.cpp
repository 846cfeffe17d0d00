/*
 * Runs a PromoServer until SIGINT or SIGTERM sets a flag polled by the calling thread, returning 0
 * after a stop and 2 if the start fails.
 */
#include "app/serve_promo.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace gw {

namespace {
std::atomic<bool> stopRequested{false};
// A signal handler may do very little, so it only sets the flag.
extern "C" void RequestStop(int) { stopRequested = true; }
}  // namespace

int RunServePromo(PromoServerOptions options, std::ostream& out, std::ostream& err) {
    options.log = [&out](const std::string& line) { out << "serve-promo: " << line << std::endl; };
    // Copied first, because `options` is moved from before the line that prints them.
    const std::string folder = options.folder;
    const PromoFault fault = options.fault;
    PromoServer server(std::move(options));
    if (Status s = server.Start(); !s) {
        err << s.error() << '\n';
        return 2;
    }
    out << "serve-promo: serving " << folder << " on http://" << server.host() << " (fault " << PromoFaultName(fault)
        << ")" << std::endl;
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server.Stop();
    out << "serve-promo: stopped" << std::endl;
    return 0;
}

}  // namespace gw
