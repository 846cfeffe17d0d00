/*
 * Reads the exchange shared with the web client, giving empty values for an empty handle, and lets
 * a sequence wait for its done flag.
 */
#include "platform/net/web_request.h"

namespace gw {

namespace {
// The accessors return references, so their fallback must outlive the call.
const std::string kEmpty;
}

const std::string& WebRequest::url() const { return x_ ? x_->url : kEmpty; }
const std::string& WebRequest::text() const { return x_ ? x_->body : kEmpty; }
const std::string& WebRequest::error() const { return x_ ? x_->error : kEmpty; }
const std::string& WebRequest::imageError() const { return x_ ? x_->imageError : kEmpty; }

std::vector<uint8_t> WebRequest::bytes() const {
    if (!x_) return {};
    return std::vector<uint8_t>(x_->body.begin(), x_->body.end());
}

detail::WaitAwaiter WebRequest::operator co_await() const {
    // An empty handle never finishes; waiting on it would hang the sequence.
    std::shared_ptr<WebExchange> x = x_;
    // The condition holds its own shared pointer, so the exchange lives on even if this handle is
    // destroyed during the wait.
    return WaitUntil([x] { return !x || x->done; });
}

}  // namespace gw
