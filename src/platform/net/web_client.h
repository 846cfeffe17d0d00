#pragma once
// The engine's web client: starts requests and drives them once per frame from the main thread, at
// the end of the frame, so a request started in a frame is seen finished at the earliest by the
// next frame's timed sequences. No call here ever waits on the network.
//
// Limits: only http and https (anything else finishes with an error at once, without touching the
// network), a connect time-out, a whole-request time-out, a body cap, and images decoded only up to
// kMaxDownloadedImageSide on either side.
//
// The transport is the real one (libcurl) unless a test or scenario puts a fake in its place.
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/result.h"
#include "platform/net/web_request.h"

namespace gw {

class Engine;

constexpr int kMaxDownloadedImageSide = 2048;

struct WebLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    size_t maxBodyBytes = 4u << 20;
};

// Moves requests along; Poll is called once per frame with the engine's unscaled time.
class WebTransport {
public:
    virtual ~WebTransport() = default;
    // `now` is the engine's unscaled time when the request was made.
    virtual void Start(std::shared_ptr<WebExchange> exchange, const WebLimits& limits, double now) = 0;
    // Fills in and marks done the requests that finished; never blocks.
    virtual void Poll(double unscaledTime) = 0;
    virtual bool idle() const = 0;
    // Images of a replayable transport are decoded at once, so that a run takes the same frames
    // every time; the network's are decoded on a worker, off the frame.
    virtual bool replayable() const { return false; }
};

class WebClient : public EngineSystem {
public:
    explicit WebClient(Engine& engine);
    ~WebClient() override;

    // A request for the URL's body; with `decodeImage` the finished body is also decoded as an image.
    WebRequest Get(const std::string& url, bool decodeImage = false);

    void UseTransport(std::unique_ptr<WebTransport> transport);
    WebLimits limits;

    // Every URL asked for, in order (also refused ones).
    const std::vector<std::string>& requestedUrls() const { return requested_; }
    bool idle() const;

    void FrameEnd() override;
    // Drives the transport now (tests and tools that run no engine frames).
    void Poll();

    static bool IsFetchableUrl(const std::string& url);

private:
    struct Running {
        std::shared_ptr<WebExchange> exchange;
        std::future<Result<ImageRgba>> decoding;  // images are decoded off the main thread
    };
    // True when the request is done (decoded, where asked for).
    bool Advance(Running& r);

    Engine& engine_;
    std::unique_ptr<WebTransport> transport_;
    std::vector<std::string> requested_;
    std::vector<Running> running_;
};

}  // namespace gw
