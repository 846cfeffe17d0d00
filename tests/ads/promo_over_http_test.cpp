// The readers against the local promotion server over real HTTP on the loopback interface, one
// case per way the server can misbehave: each ends with the promotion ready or one line with the
// reader's prefix, and no frame waits on the network.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "ads/cross_promo.h"
#include "platform/core/engine.h"
#include "platform/net/promo_server.h"
#include "platform/net/promotion_host.h"
#include "platform/net/web_client.h"
#include "platform/ui/canvas.h"

namespace gw {
namespace {

using Clock = std::chrono::steady_clock;
const std::string kPrefix = "Orvel Interstitial ERROR: ";

struct FaultCase {
    PromoFault fault;
    std::string errorLine;  // empty: the promotion gets ready; "*": any line with the prefix
    long totalTimeoutMs = 0;  // 0: the client's own
};

struct Outcome {
    bool ready = false;
    std::string errorLine;
    double longestFrame = 0;
    double wall = 0;
    std::vector<std::string> serverLog;
};

Outcome RunAgainst(PromoFault fault, long totalTimeoutMs) {
    Outcome out;
    std::mutex mutex;
    PromoServerOptions options;
    options.folder = std::string(GW_SOURCE_DIR) + "/data/promo";
    options.fault = fault;
    options.delaySeconds = 1;
    options.dripSeconds = 0.5;
    options.log = [&](const std::string& line) {
        std::lock_guard lock(mutex);
        out.serverLog.push_back(line);
    };
    PromoServer server(options);
    EXPECT_TRUE(server.Start().ok());

    {
    Engine engine;  // gone before the server stops: it closes the connections it keeps
    engine.System<PromotionHost>().host = server.host();
    if (totalTimeoutMs > 0) engine.System<WebClient>().limits.totalTimeoutMs = totalTimeoutMs;
    CrossPromo::pickGame = 0;
    SceneObject& layer = engine.CreateObject("OrvelCrossPromo");
    layer.AddComponent<Canvas>();
    SceneObject& holder = engine.CreateObject("CrossPromo");
    holder.SetParent(&layer, false);
    holder.AddComponent<CanvasGroup>();
    auto* promo = holder.AddComponent<CrossPromo>();

    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::seconds(10)) {
        const auto frameStart = Clock::now();
        engine.Step(1.0f / 60);
        out.longestFrame = std::max(out.longestFrame, std::chrono::duration<double>(Clock::now() - frameStart).count());
        for (const std::string& line : engine.log().Lines())
            if (line.rfind(kPrefix, 0) == 0) out.errorLine = line;
        out.ready = promo->readyToShow();
        if (out.ready || !out.errorLine.empty()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // real time for the server
    }
    out.wall = std::chrono::duration<double>(Clock::now() - start).count();
    }
    server.Stop();
    return out;
}

TEST(PromoOverHttp, EveryServerFaultEndsInTheReadyPromotionOrOneLoggedError) {
    const FaultCase cases[] = {
        {PromoFault::None, ""},
        {PromoFault::Delay, ""},
        {PromoFault::Drip, ""},
        {PromoFault::Status500, kPrefix + "HTTP 500"},
        {PromoFault::Huge, kPrefix + "response larger than 4194304 bytes"},
        {PromoFault::Garbage, "*"},
        {PromoFault::Truncate, "*"},
        {PromoFault::Close, "*"},
        {PromoFault::Delay, "*", 300},  // the whole-request time-out ends a server that keeps silent
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(PromoFaultName(c.fault));
        Outcome o = RunAgainst(c.fault, c.totalTimeoutMs);
        std::cout << "fault " << PromoFaultName(c.fault) << ": " << (o.ready ? "promotion ready" : o.errorLine)
                  << "; longest frame " << o.longestFrame * 1000 << " ms over " << o.wall << " s" << std::endl;
        for (const std::string& line : o.serverLog) std::cout << "  server: " << line << std::endl;
        if (c.errorLine.empty()) {
            EXPECT_TRUE(o.ready);
            EXPECT_EQ(o.errorLine, "");
        } else if (c.errorLine == "*") {
            EXPECT_FALSE(o.ready);
            EXPECT_GT(o.errorLine.size(), kPrefix.size());
        } else {
            EXPECT_FALSE(o.ready);
            EXPECT_EQ(o.errorLine, c.errorLine);
        }
        if (c.totalTimeoutMs > 0) {
            EXPECT_NE(o.errorLine.find("timed out"), std::string::npos) << o.errorLine;
            EXPECT_LT(o.wall, 0.9);
        }
        if (c.fault == PromoFault::Garbage) {
            EXPECT_EQ(o.errorLine.rfind(kPrefix + "malformed document: ", 0), 0u);
        }
        ASSERT_FALSE(o.serverLog.empty());
        if (c.fault == PromoFault::Close) {
            EXPECT_EQ(o.serverLog[0], "connection dropped without an answer (fault close)");
        } else {
            EXPECT_EQ(o.serverLog[0].rfind("GET /orvelstudioads/ov_android_interstitial.xml ", 0), 0u) << o.serverLog[0];
        }
        // The network never holds a frame: even the slow answers arrive between frames.
        EXPECT_LT(o.longestFrame, 0.1);
    }
}

}  // namespace
}  // namespace gw
