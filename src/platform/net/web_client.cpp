/*
 * Turns a URL into a shared exchange that the transport fills and this client finishes. Get queues
 * the exchange whether or not the URL is accepted, and Poll first moves the transport, then runs
 * Advance over the queue and drops what is complete. The transport reports through transferred,
 * while done is set in Advance alone, once any wanted image has been dealt with.
 */
#include "platform/net/web_client.h"

#include <algorithm>
#include <cctype>

#include "platform/core/engine.h"
#include "platform/core/off_frame.h"
#ifdef __EMSCRIPTEN__
#include "platform/net/fetch_transport.h"
#else
#include "platform/net/curl_transport.h"
#endif
#include "platform/services/image_codec.h"

namespace gw {

namespace {

// Finishes a request that never reaches the network.
class RefusedTransport : public WebTransport {
public:
    void Start(std::shared_ptr<WebExchange>, const WebLimits&, double) override {}
    void Poll(double) override {}
    bool idle() const override { return true; }
};

}  // namespace

namespace {

#ifdef __EMSCRIPTEN__
using NetworkTransport = FetchTransport;
#else
using NetworkTransport = CurlTransport;
#endif

}  // namespace

WebClient::WebClient(Engine& engine) : engine_(engine), transport_(std::make_unique<NetworkTransport>()) {}

WebClient::~WebClient() = default;

void WebClient::UseTransport(std::unique_ptr<WebTransport> transport) {
    transport_ = transport ? std::move(transport) : std::make_unique<RefusedTransport>();
}

bool WebClient::IsFetchableUrl(const std::string& url) {
    auto colon = url.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https") return false;
    if (url.size() == colon + 3) return false;  // no host
    // Spaces and control bytes anywhere refuse the URL; bytes from 0x80 up pass, because the
    // comparison is unsigned.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

WebRequest WebClient::Get(const std::string& url, bool decodeImage) {
    auto x = std::make_shared<WebExchange>();
    x->url = url;
    x->wantImage = decodeImage;
    requested_.push_back(url);
    if (!IsFetchableUrl(url)) {
        x->error = "refused URL (only http and https are fetched): " + url;
        // The refusal is still queued below, so it turns done at the next Poll, not inside Get.
        x->transferred = true;
    } else {
        transport_->Start(x, limits, engine_.time().unscaledTime);
    }
    running_.push_back(Running{x, {}});
    return WebRequest(x);
}

bool WebClient::Advance(Running& r) {
    WebExchange& x = *r.exchange;
    if (!x.transferred) return false;
    // A future stays valid until get(), so later polls do not launch the same decode twice.
    if (x.wantImage && x.error.empty() && !r.decoding.valid()) {
        std::vector<uint8_t> bytes(x.body.begin(), x.body.end());
        auto decode = [b = std::move(bytes)] { return DecodeImage(b, kMaxDownloadedImageSide); };
        r.decoding = std::async(transport_->replayable() ? std::launch::deferred : kOffFrame, std::move(decode));
    }
    if (r.decoding.valid()) {
        // A deferred future never reports ready; get() below runs its decode on this thread.
        // Without this test a replayable transport's images would stay pending forever.
        const bool deferred = r.decoding.wait_for(std::chrono::seconds(0)) == std::future_status::deferred;
        if (!deferred && r.decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        auto image = r.decoding.get();
        if (image.ok()) x.image = std::make_shared<const ImageRgba>(std::move(*image));
        else x.imageError = image.error();
    } else if (x.wantImage) {
        x.imageError = x.error;
    }
    // Set last, so whoever sees done also finds image or imageError filled in.
    x.done = true;
    return true;
}

void WebClient::Poll() {
    transport_->Poll(engine_.time().unscaledTime);
    std::erase_if(running_, [this](Running& r) { return Advance(r); });
}

void WebClient::FrameEnd() { Poll(); }

bool WebClient::idle() const { return running_.empty() && transport_->idle(); }

}  // namespace gw
