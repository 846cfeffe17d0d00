/*
 * Runs web requests through one libcurl multi handle on the thread that calls Poll. Start sets up
 * an easy handle per exchange, OnBody collects the bytes as they arrive, and Poll hands each
 * finished transfer to Complete, which fills in the outcome. Success or failure is reported
 * through the exchange: an empty error means success, and transferred means that nothing more will
 * come.
 */
#include "platform/net/curl_transport.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>


namespace gw {

// libcurl holds raw pointers to this object and its error buffer, so it lives behind a unique_ptr
// and keeps its address when the vector grows. A null easy handle marks it as finished.
struct CurlTransport::Transfer {
    std::shared_ptr<WebExchange> exchange;
    CURL* easy = nullptr;
    size_t cap = 0;
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlTransport::Transfer*>(user);
    const size_t n = size * count;
    std::string& body = t->exchange->body;
    // Checked before appending, so the body never exceeds the cap: with a cap of 1000 and 900
    // bytes held, a piece of 200 is refused whole. This also catches bodies whose length was not
    // announced.
    if (body.size() + n > t->cap) {
        t->overCap = true;
        return 0;  // makes libcurl stop the transfer with a write error
    }
    body.append(data, n);
    return n;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlTransport::CurlTransport() {
    GlobalInit();
    multi_ = curl_multi_init();
}

CurlTransport::~CurlTransport() {
    for (auto& t : transfers_) {
        // A handle has to leave the multi handle before it is cleaned up, and the multi handle
        // goes last.
        curl_multi_remove_handle(multi_, t->easy);
        curl_easy_cleanup(t->easy);
    }
    curl_multi_cleanup(multi_);
}

void CurlTransport::Start(std::shared_ptr<WebExchange> exchange, const WebLimits& limits, double) {
    auto t = std::make_unique<Transfer>();
    t->exchange = std::move(exchange);
    t->cap = limits.maxBodyBytes;
    t->easy = curl_easy_init();
    // A request that cannot start is finished on the spot and never enters the list, so Poll does
    // not see it.
    if (!multi_ || !t->easy) {
        t->exchange->error = "the web client could not start a request";
        t->exchange->transferred = true;
        if (t->easy) curl_easy_cleanup(t->easy);
        return;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->exchange->url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects get the same limit as the first URL, so a server cannot send the client on to
    // another scheme.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    // Keeps libcurl from using signals for timeouts, which does not suit a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Groundworks");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    // Lets Poll get from a finished easy handle back to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
        t->exchange->error = "the web client could not start a request";
        t->exchange->transferred = true;
        curl_easy_cleanup(e);
        return;
    }
    transfers_.push_back(std::move(t));
}

void CurlTransport::Complete(Transfer& t, int code) {
    WebExchange& x = *t.exchange;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    x.status = status;
    // Comes before the general case because a stop by OnBody arrives as a write error, whose text
    // would hide the real reason.
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        x.error = "response larger than " + std::to_string(t.cap) + " bytes";
    } else if (code != CURLE_OK) {
        x.error = t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(static_cast<CURLcode>(code)));
    } else if (status >= 400) {
        x.error = "HTTP " + std::to_string(status);
    }
    if (x.error.empty()) {
        x.progress = 1;
    } else {
        // How much of the announced body came; below 1 for anything cut short.
        curl_off_t expected = -1;
        curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        // 500 of 2000 announced bytes give 0.25, and an unknown length gives 0. A complete error
        // page would give 1 and is held at 0.99.
        float part = expected > 0 ? static_cast<float>(static_cast<double>(x.body.size()) / static_cast<double>(expected)) : 0;
        x.progress = std::min(part, 0.99f);
    }
    x.transferred = true;
}

void CurlTransport::Poll(double) {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
        if (!t) continue;
        // The message must be read before the handle is removed, since libcurl does not keep it
        // valid after that.
        Complete(*t, m->data.result);
        curl_multi_remove_handle(multi_, t->easy);
        curl_easy_cleanup(t->easy);
        t->easy = nullptr;
    }
    // Erased after the loop, when no message can refer to a Transfer any more.
    std::erase_if(transfers_, [](const std::unique_ptr<Transfer>& t) { return t->easy == nullptr; });
}

}  // namespace gw
