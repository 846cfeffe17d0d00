// The local promotion server over loopback: what it refuses to serve, and that slow clients cannot
// stop it answering others.
#include "platform/net/promo_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine_test_support.h"

namespace gw {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A TCP connection to the server from a loopback address of our choice (any of 127.0.0.0/8 is
// this machine), so one test can play several clients.
class RawConnection {
public:
    RawConnection(int port, const char* from) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in source{};
        source.sin_family = AF_INET;
        inet_pton(AF_INET, from, &source.sin_addr);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        connected_ = fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0 &&
                     connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    }
    ~RawConnection() {
        if (fd_ >= 0) close(fd_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return connected_; }
    bool Send(const std::string& text) { return send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size()); }
    // Everything the server sends until it closes, or until `ms` pass without a byte.
    std::string ReadUntilClosed(int ms) {
        std::string got;
        char buf[4096];
        for (;;) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, ms) <= 0) return got;
            const ssize_t n = recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) {
                closedByServer_ = true;
                return got;
            }
            got.append(buf, static_cast<size_t>(n));
        }
    }
    bool closedByServer() const { return closedByServer_; }

private:
    int fd_;
    bool connected_ = false;
    bool closedByServer_ = false;
};

// The status line's code of one GET, "" when no answer came within `ms`.
std::string GetStatus(int port, const std::string& path, int ms = 1000) {
    RawConnection c(port, "127.0.0.1");
    if (!c.connected() || !c.Send("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n")) return "";
    const std::string answer = c.ReadUntilClosed(ms);
    return answer.starts_with("HTTP/1.1 ") ? answer.substr(9, 3) : "";
}

class PromoServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_.Write("served/feed.xml", "<games/>");
        dir_.Write("outside.txt", "not for the network");
        Serve({});
    }
    void Serve(ConnectionLimits limits) {
        server_.reset();
        PromoServerOptions options;
        options.folder = dir_.path() + "/served";
        options.limits = limits;
        server_ = std::make_unique<PromoServer>(options);
        ASSERT_TRUE(server_->Start().ok());
    }
    fs::path served() const { return fs::path(dir_.path()) / "served"; }
    int port() const { return server_->port(); }

    test::TempDir dir_;
    std::unique_ptr<PromoServer> server_;
};

TEST_F(PromoServerTest, LinksAreFollowedOnlyToFilesInsideTheFolder) {
    fs::create_symlink("feed.xml", served() / "same_feed.xml");
    fs::create_directory_symlink("/etc", served() / "etc");
    fs::create_symlink("/etc/passwd", served() / "passwd");
    fs::create_symlink("../outside.txt", served() / "up.txt");
    const struct {
        const char* path;
        const char* status;
    } cases[] = {
        {"/feed.xml", "200"},      {"/same_feed.xml", "200"}, {"/etc/passwd", "404"},
        {"/passwd", "404"},        {"/up.txt", "404"},        {"/etc", "404"},
        {"/", "404"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetStatus(port(), c.path), c.status) << c.path;
}

TEST_F(PromoServerTest, AnswersWithinASecondWhileFortySlowClientsTrickleTheirHeaders) {
    // Five other clients, eight connections each (as many as one client may hold), each sending
    // its head a line at a time, faster than any read waits.
    const char* clients[] = {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6"};
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (const char* from : clients)
        for (int i = 0; i < 8; ++i) {
            slow.push_back(std::make_unique<RawConnection>(port(), from));
            ASSERT_TRUE(slow.back()->connected());
            ASSERT_TRUE(slow.back()->Send("GET /feed.xml HTTP/1.1\r\n"));
        }
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
        while (!stop) {
            for (auto& c : slow) c->Send("X-Slow: 1\r\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // every slow head is being read
    const auto asked = Clock::now();
    EXPECT_EQ(GetStatus(port(), "/feed.xml", 1000), "200");
    EXPECT_LT(Clock::now() - asked, std::chrono::seconds(1));

    // However short the pauses, a head that never ends is cut off.
    int cut = 0;
    for (auto& c : slow) {
        c->ReadUntilClosed(3000);
        cut += c->closedByServer();
    }
    stop = true;
    trickle.join();
    EXPECT_EQ(cut, 40);
}

TEST_F(PromoServerTest, OneClientHoldsAtMostEightConnections) {
    // Time-outs far off, so that only the bound closes connections however slowly this machine
    // accepts them.
    ConnectionLimits patient;
    patient.idleSeconds = 30;
    patient.headerSeconds = 30;
    Serve(patient);
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 20; ++i) {
        held.push_back(std::make_unique<RawConnection>(port(), "127.0.0.7"));
        ASSERT_TRUE(held.back()->connected());
    }
    auto closedCount = [&] {
        int closed = 0;
        for (auto& c : held) {
            if (!c->closedByServer()) c->ReadUntilClosed(0);
            closed += c->closedByServer();
        }
        return closed;
    };
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (closedCount() < 12 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // and no more after the twelfth
    EXPECT_EQ(closedCount(), 12);
    EXPECT_EQ(GetStatus(port(), "/feed.xml"), "200");  // another client is served meanwhile
}

}  // namespace
}  // namespace gw
