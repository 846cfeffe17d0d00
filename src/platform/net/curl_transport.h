#pragma once
// The real transport: libcurl's multi interface, driven without waiting (curl_multi_perform) once
// per poll. Name lookups run on libcurl's resolver thread, so no poll waits on DNS either.
#include <memory>
#include <vector>

#include "platform/net/web_client.h"

typedef void CURLM;
typedef void CURL;

namespace gw {

class CurlTransport : public WebTransport {
public:
    struct Transfer;

    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void Start(std::shared_ptr<WebExchange> exchange, const WebLimits& limits, double now) override;
    void Poll(double unscaledTime) override;
    bool idle() const override { return transfers_.empty(); }

private:
    void Complete(Transfer& t, int curlCode);

    CURLM* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace gw
