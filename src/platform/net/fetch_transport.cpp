/*
 * Runs each request in the page's script and lets C++ see it by polling. Start hands the URL and
 * the limits to gw_fetch_start and keeps the returned id; the script fills the entry under that id
 * until its `end` is no longer 0. Poll looks at `end`, and Complete then copies the result into
 * the exchange, deletes the script's entry and marks the exchange transferred. Entry and transfer
 * must go together, since the getters expect the id to exist.
 */
#include "platform/net/fetch_transport.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

namespace gw {

namespace {

// How a request ended, as the script reports it.
enum FetchEnd { kRunning = 0, kComplete = 1, kConnectTimeout = 2, kTotalTimeout = 3, kOverCap = 4, kNoConnection = 5 };

// clang-format off
EM_JS(int, gw_fetch_start, (const char* url, double cap, double connectMs, double totalMs), {
    const table = Module.gwFetches || (Module.gwFetches = { next: 1, entries: new Map() });
    const id = table.next++;
    const entry = { end: 0, status: 0, headers: false, chunks: [], size: 0, announced: -1, ms: 0,
                    started: performance.now(), abort: new AbortController() };
    table.entries.set(id, entry);
    const stop = (end) => {
        if (entry.end) return;
        entry.end = end;
        entry.ms = Math.round(performance.now() - entry.started);
        entry.abort.abort();
    };
    const total = setTimeout(() => stop(3), totalMs);
    const connect = setTimeout(() => { if (!entry.headers) stop(2); }, connectMs);
    fetch(UTF8ToString(url), { signal: entry.abort.signal, redirect: "follow", credentials: "omit", cache: "no-store" })
        .then(async (response) => {
            entry.headers = true;
            entry.status = response.status;
            const length = response.headers.get("Content-Length");
            if (length !== null && !isNaN(Number(length))) entry.announced = Number(length);
            if (entry.announced > cap) return stop(4);
            const reader = response.body.getReader();
            for (;;) {
                // stop() aborts the signal, so a pending read rejects and lands in the catch; its
                // stop(5) returns early because `end` is already set, and the first reason stands.
                const part = await reader.read();
                if (part.done) break;
                // Counted before it is stored: with a cap of 100 and two parts of 60, size is 120
                // while chunks hold 60, so for an over-cap entry size is not the length of what
                // was kept.
                entry.size += part.value.length;
                if (entry.size > cap) return stop(4);
                entry.chunks.push(part.value);
            }
            if (!entry.end) { entry.end = 1; entry.ms = Math.round(performance.now() - entry.started); }
        })
        .catch(() => stop(5))
        .finally(() => { clearTimeout(total); clearTimeout(connect); });
    return id;
});

EM_JS(int, gw_fetch_end, (int id), { return Module.gwFetches.entries.get(id).end; });
EM_JS(int, gw_fetch_status, (int id), { return Module.gwFetches.entries.get(id).status; });
EM_JS(double, gw_fetch_size, (int id), { return Module.gwFetches.entries.get(id).size; });
EM_JS(double, gw_fetch_announced, (int id), { return Module.gwFetches.entries.get(id).announced; });
EM_JS(double, gw_fetch_ms, (int id), { return Module.gwFetches.entries.get(id).ms; });

// Copies the body received so far to `out` (gw_fetch_size bytes) and forgets the request.
EM_JS(void, gw_fetch_take, (int id, char* out), {
    const entry = Module.gwFetches.entries.get(id);
    let at = out;
    for (const chunk of entry.chunks) { HEAPU8.set(chunk, at); at += chunk.length; }
    Module.gwFetches.entries.delete(id);
});

// Sets `end` before aborting, so the stop(5) of the rejected fetch does nothing; an id that was
// already taken or cancelled is ignored.
EM_JS(void, gw_fetch_cancel, (int id), {
    const entry = Module.gwFetches.entries.get(id);
    if (entry) { entry.end = entry.end || 5; entry.abort.abort(); Module.gwFetches.entries.delete(id); }
});
// clang-format on

std::string Ms(double ms) { return std::to_string(static_cast<long long>(ms)); }

}  // namespace

FetchTransport::~FetchTransport() {
    for (const Transfer& t : transfers_) gw_fetch_cancel(t.id);
}

void FetchTransport::Start(std::shared_ptr<WebExchange> exchange, const WebLimits& limits, double) {
    Transfer t{std::move(exchange), 0, limits};
    t.id = gw_fetch_start(t.exchange->url.c_str(), static_cast<double>(limits.maxBodyBytes),
                          static_cast<double>(limits.connectTimeoutMs), static_cast<double>(limits.totalTimeoutMs));
    transfers_.push_back(std::move(t));
}

void FetchTransport::Complete(Transfer& t) {
    WebExchange& x = *t.exchange;
    // Everything is read before gw_fetch_take or gw_fetch_cancel below, since both delete the
    // entry.
    const int end = gw_fetch_end(t.id);
    x.status = gw_fetch_status(t.id);
    const auto size = static_cast<size_t>(gw_fetch_size(t.id));
    const double announced = gw_fetch_announced(t.id), ms = gw_fetch_ms(t.id);
    if (end != kOverCap) {
        x.body.resize(size);
        gw_fetch_take(t.id, x.body.data());
    } else {
        gw_fetch_cancel(t.id);
    }
    switch (end) {
        case kComplete:
            if (x.status >= 400) x.error = "HTTP " + std::to_string(x.status);
            break;
        case kConnectTimeout: x.error = "Connection timed out after " + Ms(ms) + " milliseconds"; break;
        case kTotalTimeout:
            x.error = "Operation timed out after " + Ms(ms) + " milliseconds with " + std::to_string(size) +
                      (announced >= 0 ? " out of " + Ms(announced) : std::string()) + " bytes received";
            break;
        case kOverCap: x.error = "response larger than " + std::to_string(t.limits.maxBodyBytes) + " bytes"; break;
        default: x.error = "Couldn't connect to server"; break;
    }
    if (x.error.empty()) {
        x.progress = 1;
    } else {
        // How much of the announced body came; below 1 for anything cut short.
        const float part = announced > 0 ? static_cast<float>(static_cast<double>(x.body.size()) / announced) : 0;
        // 500 of 1000 announced bytes give 0.5; a complete page with status 404 would give 1 and
        // is held at 0.99, so only success reaches 1. With no announced length (-1) the result is
        // 0.
        x.progress = std::min(part, 0.99f);
    }
    x.transferred = true;
}

void FetchTransport::Poll(double) {
    // The predicate runs once per transfer, so an ended one is completed and dropped in the same
    // poll.
    std::erase_if(transfers_, [this](Transfer& t) {
        if (gw_fetch_end(t.id) == kRunning) return false;
        Complete(t);
        return true;
    });
}

}  // namespace gw
