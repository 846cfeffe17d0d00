// The promotion server with a page folder: the browser build's page and the feeds from one origin.
// The feeds keep the promotion folder's rules (the fault, the host filled in), the page's files are
// sent as they are, and neither folder can be left by the path.
#include <gtest/gtest.h>

#include <httplib.h>

#include <filesystem>
#include <fstream>

#include "platform/net/promo_server.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

class PromoServerPage : public ::testing::Test {
protected:
    void SetUp() override {
        page_ = fs::temp_directory_path() / ("gw_page_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(page_);
        std::ofstream(page_ / "index.html") << "<!doctype html><title>page</title>";
        std::ofstream(page_ / "game.wasm", std::ios::binary) << std::string("\0asm", 4);
    }
    void TearDown() override { fs::remove_all(page_); }

    // Starts a server on the game's promotion folder and this page folder.
    std::unique_ptr<PromoServer> Serve(PromoFault fault) {
        PromoServerOptions options;
        options.folder = std::string(GW_SOURCE_DIR) + "/data/promo";
        options.pageFolder = page_.string();
        options.fault = fault;
        auto server = std::make_unique<PromoServer>(options);
        EXPECT_TRUE(server->Start().ok());
        return server;
    }

    fs::path page_;
};

struct PageCase {
    std::string path;
    int status;
    std::string type;      // expected Content-Type, when the status is 200
    std::string contains;  // a piece of the body
};

TEST_F(PromoServerPage, ServesThePageBesideTheFeeds) {
    auto server = Serve(PromoFault::None);
    httplib::Client client("127.0.0.1", server->port());
    const PageCase cases[] = {
        {"/", 200, "text/html; charset=utf-8", "<title>page</title>"},
        {"/index.html", 200, "text/html; charset=utf-8", "<title>page</title>"},
        {"/game.wasm", 200, "application/wasm", std::string("\0asm", 4)},
        // A feed: from the promotion folder, its image addresses pointed back at this server.
        {"/orvelstudioads/ov_android_interstitial.xml", 200, "application/xml", server->host()},
        {"/missing.js", 404, "", ""},
        {"/../" + page_.filename().string() + "/index.html", 404, "", ""},
        {"/%2e%2e/etc/passwd", 404, "", ""},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.path);
        auto res = client.Get(c.path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        if (c.status != 200) continue;
        EXPECT_EQ(res->get_header_value("Content-Type"), c.type);
        EXPECT_NE(res->body.find(c.contains), std::string::npos);
    }
}

TEST_F(PromoServerPage, FaultsApplyToTheFeedsOnly) {
    auto server = Serve(PromoFault::Status500);
    httplib::Client client("127.0.0.1", server->port());
    auto feed = client.Get("/orvelstudioads/ov_android_interstitial.xml");
    ASSERT_TRUE(feed);
    EXPECT_EQ(feed->status, 500);
    auto page = client.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("<title>page</title>"), std::string::npos);
}

TEST(PromoServerPageFolder, AMissingPageFolderIsRefusedAtStart) {
    PromoServerOptions options;
    options.folder = std::string(GW_SOURCE_DIR) + "/data/promo";
    options.pageFolder = (fs::temp_directory_path() / "gw_no_such_page_folder").string();
    PromoServer server(options);
    const Status started = server.Start();
    ASSERT_FALSE(started.ok());
    EXPECT_NE(started.error().find("no such page folder"), std::string::npos);
}

}  // namespace
}  // namespace gw
