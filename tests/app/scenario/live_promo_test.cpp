// A scenario run pointed at a running promotion server on the command line talks to it over real
// HTTP, with each request finished in the frame that made it; a scenario's own "web" table still
// answers instead, and a run without the option never leaves the process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "app/scenario/runner.h"
#include "platform/net/promo_server.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

class ScenarioLivePromoTest : public ::testing::Test {
protected:
    void SetUp() override {
        PromoServerOptions options;
        options.folder = std::string(GW_SOURCE_DIR) + "/data/promo";
        options.log = [this](const std::string& line) {
            std::lock_guard lock(mutex_);
            served_.push_back(line);
        };
        server_ = std::make_unique<PromoServer>(options);
        ASSERT_TRUE(server_->Start().ok());
        dir_ = fs::temp_directory_path() / ("gw_live_promo_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The run finds the game's data folder up from its scenario file, beside a CMakeLists.txt.
        std::ofstream(dir_ / "CMakeLists.txt") << "";
        fs::create_directory_symlink(fs::path(GW_SOURCE_DIR) / "data", dir_ / "data");
    }
    void TearDown() override {
        server_->Stop();
        fs::remove_all(dir_);
    }

    // The cross-promotion scene asked once for its feed; `extraKeys` go into the scenario document.
    int Run(const std::string& extraKeys, const std::string& checks, const ScenarioRunOptions& options,
            std::string& out) {
        std::ofstream(dir_ / "s.scenario.json")
            << R"({"build": [")" << GW_SOURCE_DIR << R"(/tests/scenarios/ads/promo/scenes/promo.json"], )" << extraKeys
            << R"("steps": [{"call": "OrvelCrossPromo/CrossPromo", "method": "CrossPromo.showOrvelAds"}, {"frames": 2}, )"
            << checks << "]}";
        std::ostringstream text;
        int code = RunScenarioFile((dir_ / "s.scenario.json").string(), text, options);
        out = text.str();
        return code;
    }
    size_t ServedCount() {
        std::lock_guard lock(mutex_);
        return served_.size();
    }

    std::unique_ptr<PromoServer> server_;
    fs::path dir_;
    std::mutex mutex_;
    std::vector<std::string> served_;
};

TEST_F(ScenarioLivePromoTest, TheNamedServerAnswersOverHttpWithinTheFrameThatAsked) {
    const std::string host = server_->host();
    std::string out;
    int code = Run("", R"({"expect": {"OrvelCrossPromo/CrossPromo:CrossPromo.network": true,
        "web:requests": ["http://)" + host + R"(/orvelstudioads/ov_android_interstitial.xml",
                         "http://)" + host + R"(/orvelstudioads/images/tower_crane_512.png"]}})",
                   ScenarioRunOptions{host, {}}, out);
    EXPECT_EQ(code, 0) << out;
    std::lock_guard lock(mutex_);
    ASSERT_EQ(served_.size(), 2u);
    EXPECT_EQ(served_[0], "GET /orvelstudioads/ov_android_interstitial.xml 200 (fault none)");
    EXPECT_EQ(served_[1], "GET /orvelstudioads/images/tower_crane_512.png 200 (fault none)");
}

TEST_F(ScenarioLivePromoTest, AWebTableOrNoServerKeepsTheRunOffTheNetwork) {
    struct Case {
        const char* name;
        std::string extraKeys;
        ScenarioRunOptions options;
        std::string url;
    } cases[] = {
        {"a web table beside the server", R"("web": {}, )", {server_->host(), {}}, "http://promo.test"},
        {"a web table and promo_host beside the server", R"("web": {}, "promo_host": "10.0.0.1:81", )",
         {server_->host(), {}}, "http://10.0.0.1:81"},
        {"no server named", "", {}, "http://promo.test"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out;
        int code = Run(c.extraKeys, R"({"expect": {"OrvelCrossPromo/CrossPromo:CrossPromo.network": false,
            "web:requests": [")" + c.url + R"(/orvelstudioads/ov_android_interstitial.xml"]}},
            {"expect_log": "Orvel Interstitial ERROR: HTTP 404"})",
                       c.options, out);
        EXPECT_EQ(code, 0) << out;
    }
    EXPECT_EQ(ServedCount(), 0u);
}

}  // namespace
}  // namespace gw
