#include "platform/net/promo_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/net/guarded_http_server.h"
#include "platform/net/promotion_host.h"

namespace gw {

namespace fs = std::filesystem;

namespace {

// Indexed by PromoFault's numeric value in both directions, so the order here must follow the
// enum's.
const char* kFaultNames[] = {"none", "delay", "status500", "truncate", "garbage", "huge", "drip", "close"};

std::string ContentTypeOf(const fs::path& p) {
    std::string ext = p.extension().string();
    if (ext == ".xml") return "application/xml";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".html") return "text/html; charset=utf-8";
    if (ext == ".js") return "text/javascript";
    if (ext == ".wasm") return "application/wasm";  // the type a browser compiles while it downloads
    return "application/octet-stream";
}

// The regular file at a request's path inside `root`, by its plain relative path; empty when there
// is none. The real path, links followed, must still lie inside: a link in the folder may point
// anywhere.
fs::path FileInside(const fs::path& root, const std::string& path) {
    // Refuses ".." anywhere, even inside a name such as "a..b.xml".
    if (path.find("..") != std::string::npos || path.find('\\') != std::string::npos) return {};
    std::error_code ec;
    // relative_path drops the leading "/"; joining root with "/a.png" as it stands would discard
    // root. canonical also fails for a missing file, which ends as an empty result.
    const fs::path file = fs::canonical(root / fs::path(path).relative_path(), ec);
    // Compares by path parts, so `root` must itself be canonical, as Start makes it. The request
    // "/" resolves to the folder itself and fails the regular-file test.
    const auto rel = ec ? fs::path() : file.lexically_relative(root);
    if (rel.empty() || *rel.begin() == ".." || !fs::is_regular_file(file, ec)) return {};
    return file;
}

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    // Searching resumes behind the inserted text, so a `to` that contains `from` is not replaced
    // again.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

}  // namespace

const char* PromoFaultName(PromoFault fault) { return kFaultNames[static_cast<int>(fault)]; }

std::optional<PromoFault> PromoFaultFromName(const std::string& name) {
    for (int i = 0; i < static_cast<int>(std::size(kFaultNames)); ++i)
        if (name == kFaultNames[i]) return static_cast<PromoFault>(i);
    return std::nullopt;
}

namespace {

// The "close" fault needs the bare socket: it is shut before anything is read or written.
class DroppingServer : public GuardedHttpServer {
public:
    DroppingServer(ConnectionLimits limits, std::function<void()> dropped)
        : GuardedHttpServer(limits), dropped_(std::move(dropped)) {}

private:
    // Logs through the callback, because no request is ever parsed here for the server's own
    // logger to report.
    bool process_and_close_socket(socket_t sock) override {
        dropped_();
        shutdown(sock, SHUT_RDWR);
        close(sock);
        return true;
    }
    std::function<void()> dropped_;
};

}  // namespace

struct PromoServer::Impl {
    // Points at the owning PromoServer's options_, which is declared to the log and the route
    // alike as the one copy in use.
    PromoServerOptions* options = nullptr;
    std::unique_ptr<GuardedHttpServer> server;
    std::mutex logMutex;

    void Log(const std::string& line) {
        if (!options->log) return;
        // Held during the callback, so options->log is called by one thread at a time.
        std::lock_guard lock(logMutex);
        options->log(line);
    }
};

PromoServer::PromoServer(PromoServerOptions options) : options_(std::move(options)), impl_(std::make_unique<Impl>()) {
    impl_->options = &options_;
    if (options_.fault == PromoFault::Close)
        impl_->server = std::make_unique<DroppingServer>(
            options_.limits, [this] { impl_->Log("connection dropped without an answer (fault close)"); });
    else
        impl_->server = std::make_unique<GuardedHttpServer>(options_.limits);
}

PromoServer::~PromoServer() { Stop(); }

std::string PromoServer::host() const { return "127.0.0.1:" + std::to_string(port_); }

Status PromoServer::Start() {
    std::error_code ec;
    // Made canonical once here, since FileInside compares resolved file paths with it.
    const fs::path root = fs::canonical(options_.folder, ec);
    if (ec || !fs::is_directory(root)) return Error{"serve-promo: no such folder: " + options_.folder};
    fs::path page;
    if (!options_.pageFolder.empty()) {
        page = fs::canonical(options_.pageFolder, ec);
        if (ec || !fs::is_directory(page)) return Error{"serve-promo: no such page folder: " + options_.pageFolder};
    }
    GuardedHttpServer& s = *impl_->server;
    s.set_keep_alive_max_count(20);
    s.set_read_timeout(1, 0);
    s.set_write_timeout(5, 0);
    s.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        impl_->Log(req.method + " " + req.target + " " + std::to_string(res.status) + " (fault " +
                   PromoFaultName(options_.fault) + ")");
    });
    // root and page are captured by value, because the route goes on being called after Start has
    // returned.
    s.Get(R"(/.*)", [this, root, page](const httplib::Request& req, httplib::Response& res) {
        const std::string& path = req.path;
        const fs::path file = FileInside(root, path);
        if (file.empty()) {
            // "/" means index.html in the page folder only; the content type is then taken from
            // that name, not from the bare "/".
            const std::string pagePath = path == "/" ? "/index.html" : path;
            const fs::path pageFile = page.empty() ? fs::path() : FileInside(page, pagePath);
            if (pageFile.empty()) {
                res.status = 404;
                res.set_content("not found", "text/plain");
            } else {
                res.set_content(ReadWhole(pageFile), ContentTypeOf(fs::path(pagePath)));
            }
            return;
        }
        std::string body = ReadWhole(file);
        const std::string type = ContentTypeOf(fs::path(path));
        if (type == "application/xml") {
            std::string h = req.get_header_value("Host");
            // The header's value goes into the document, so links lead back to the name the client
            // used; a value that is no valid host is replaced by the server's own address and
            // port.
            if (!PromotionHost::IsValidHost(h)) h = host();
            ReplaceAll(body, "{{host}}", h);
        }
        // The content providers below run after this handler has returned, so they share ownership
        // of the body.
        auto shared = std::make_shared<std::string>(std::move(body));
        switch (options_.fault) {
            case PromoFault::None:
            case PromoFault::Close:
                res.set_content(*shared, type);
                return;
            case PromoFault::Delay:
                Sleep(options_.delaySeconds);
                res.set_content(*shared, type);
                return;
            case PromoFault::Status500:
                res.status = 500;
                res.set_content("the promotion server failed", "text/plain");
                return;
            case PromoFault::Garbage: {
                std::string junk = "\x89\x01garbage\xff<games<<";
                // The bytes follow a fixed formula (11, 84, 157, ...), so the junk is the same for
                // each request.
                for (int i = 0; i < 200; ++i) junk.push_back(static_cast<char>((i * 73 + 11) & 0xff));
                res.set_content(junk, type);
                return;
            }
            case PromoFault::Truncate:
                // The whole size is announced but half is sent: of 1001 bytes the first call
                // writes 500 and returns true, and the next, at offset 500, returns false.
                res.set_content_provider(shared->size(), type, [shared](size_t offset, size_t, httplib::DataSink& sink) {
                    const size_t half = shared->size() / 2;
                    if (offset < half) sink.write(shared->data() + offset, half - offset);
                    return offset < half;  // false after the first half: the connection is cut
                });
                return;
            case PromoFault::Huge: {
                const size_t total = options_.hugeBytes;
                // One 64 KiB block is sent again and again, so memory use does not grow with
                // hugeBytes; a total of 100000 goes out as 65536 and then 34464 bytes.
                res.set_content_provider(total, type, [total](size_t offset, size_t, httplib::DataSink& sink) {
                    static const std::string block(64 * 1024, 'x');
                    return sink.write(block.data(), std::min(block.size(), total - offset));
                });
                return;
            }
            case PromoFault::Drip: {
                constexpr double kTick = 0.05;
                const size_t ticks = std::max<size_t>(1, static_cast<size_t>(options_.dripSeconds / kTick));
                // Rounded up so that the ticks suffice: dripSeconds 1 gives 20 ticks, and 1001
                // bytes go out in pieces of 51, the last one shorter. The minimum of 1 keeps an
                // empty body or a very short time from giving 0.
                const size_t piece = std::max<size_t>(1, (shared->size() + ticks - 1) / ticks);
                res.set_chunked_content_provider(type, [shared, piece](size_t offset, httplib::DataSink& sink) {
                    if (offset >= shared->size()) {
                        sink.done();
                        return true;
                    }
                    Sleep(kTick);
                    return sink.write(shared->data() + offset, std::min(piece, shared->size() - offset));
                });
                return;
            }
        }
    });
    // A positive port is used as given or fails with -1; otherwise the system picks a free one,
    // and host() reports it.
    port_ = options_.port > 0 ? (s.bind_to_port("127.0.0.1", options_.port) ? options_.port : -1)
                              : s.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return Error{"serve-promo: cannot listen on 127.0.0.1:" + std::to_string(options_.port)};
    // Becomes true when Serve returns, so the wait below also ends if serving fails before
    // is_running was seen.
    auto served = std::make_shared<std::atomic<bool>>(false);
    thread_ = std::thread([this, served] {
        impl_->server->Serve();
        *served = true;
    });
    // The library's stop() does nothing until its accept loop runs: a Stop straight after Start
    // would leave the thread waiting in accept for good.
    while (!impl_->server->is_running() && !*served) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return {};
}

// Blocks until serving ends, and does nothing when no thread was started.
void PromoServer::Wait() {
    if (thread_.joinable()) thread_.join();
}

void PromoServer::Stop() {
    // Makes Stop harmless before Start and after an earlier Stop or Wait, which the destructor
    // relies on.
    if (!thread_.joinable()) return;
    impl_->server->stop();
    thread_.join();
}

}  // namespace gw
