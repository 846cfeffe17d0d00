#pragma once
// One web request and what it finished with. A timed sequence waits for it with `co_await request`;
// the request itself is driven by the engine's WebClient, polled once per frame.
//
//   WebRequest feed = engine().System<WebClient>().Get(url);
//   co_await feed;
//   if (!feed.error().empty()) ...
//
// The handle shares the request's state with the client, so a component destroyed mid-download
// leaves nothing dangling: the transfer finishes (or is dropped) without it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/image_rgba.h"
#include "platform/core/sequence.h"

namespace gw {

// The state that the transport fills in. Read it through WebRequest.
struct WebExchange {
    std::string url;
    bool wantImage = false;
    bool transferred = false;  // set by the transport; the client then decodes and marks it done
    bool done = false;
    std::string body;
    std::string error;     // empty on success
    float progress = 0;    // exactly 1 only for the complete body of a successful response
    long status = 0;       // HTTP status, 0 when no response came
    std::shared_ptr<const ImageRgba> image;  // decoded body, when asked for and decodable
    std::string imageError;                  // why an asked-for image is missing
};

class WebRequest {
public:
    WebRequest() = default;
    explicit WebRequest(std::shared_ptr<WebExchange> exchange) : x_(std::move(exchange)) {}

    bool valid() const { return x_ != nullptr; }
    bool isDone() const { return x_ && x_->done; }
    const std::string& url() const;
    // The response body, also for an error status.
    const std::string& text() const;
    std::vector<uint8_t> bytes() const;
    // "HTTP 404", "Timeout was reached", ... ; empty while running and on success.
    const std::string& error() const;
    float progress() const { return x_ ? x_->progress : 0; }
    long status() const { return x_ ? x_->status : 0; }
    // The decoded image of a request made with image decoding; null when the body was not a
    // decodable image within the size limit, or the download failed.
    std::shared_ptr<const ImageRgba> image() const { return x_ ? x_->image : nullptr; }
    const std::string& imageError() const;

    // Suspends a timed sequence until the request has finished (checked once per frame).
    detail::WaitAwaiter operator co_await() const;

private:
    std::shared_ptr<WebExchange> x_;
};

}  // namespace gw
