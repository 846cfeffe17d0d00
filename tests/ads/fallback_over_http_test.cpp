// The game's own ad configuration against an ad network that fills nothing: the level-start
// sequence falls back to the cross-promotion, which the local promotion server feeds over real
// HTTP on the loopback interface. The facade is the one the splash screen of the build holds.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ads/cross_promo.h"
#include "ads/orvel_sdk.h"
#include "platform/core/engine.h"
#include "platform/net/ad_network_system.h"
#include "platform/net/promo_server.h"
#include "platform/net/promotion_host.h"
#include "platform/net/scripted_ad_client.h"
#include "platform/services/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace gw {
namespace {

TEST(AdsFallbackOverHttp, NothingFilledShowsTheCrossPromotionFromThePromotionServer) {
    std::vector<std::string> served;
    std::mutex mutex;
    PromoServerOptions options;
    options.folder = std::string(GW_SOURCE_DIR) + "/data/promo";
    options.log = [&](const std::string& line) {
        std::lock_guard lock(mutex);
        served.push_back(line);
    };
    PromoServer server(options);
    ASSERT_TRUE(server.Start().ok());
    {
        Engine engine;
        engine.dataRoot = std::string(GW_SOURCE_DIR) + "/data";
        engine.System<PromotionHost>().host = server.host();
        ScriptedAdConfig nothing;
        for (AdKind k : {AdKind::Banner, AdKind::Native, AdKind::Interstitial, AdKind::HouseInterstitial,
                         AdKind::Rewarded, AdKind::NativeTemplate})
            nothing.fill[k] = false;
        auto ads = std::make_shared<ScriptedAdClient>(nothing);
        UseAdClient(engine, ads);
        CrossPromo::pickGame = 0;
        SceneManager& scenes = engine.System<SceneManager>();
        ASSERT_TRUE(scenes.SetBuild({engine.dataRoot + "/scenes/splash.json", engine.dataRoot + "/scenes/mainmenu.json"}).ok());
        ASSERT_TRUE(scenes.LoadNow(0).ok());
        OrvelSdk* sdk = OrvelSdk::Instance();
        ASSERT_NE(sdk, nullptr);
        CrossPromo* promo = sdk->crossPromo.get();
        ASSERT_NE(promo, nullptr);

        const auto start = std::chrono::steady_clock::now();
        while (!promo->readyToShow() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            engine.Step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // real time for the server
        }
        ASSERT_TRUE(promo->readyToShow());
        // The first level start of a run shows nothing, the next two show nothing by choice: the
        // fourth is the first that asks the network.
        for (int start = 0; start < 3; ++start) sdk->ShowSequence(0);
        engine.log().ClearLines();
        sdk->ShowSequence(0);
        EXPECT_EQ(engine.log().Lines(), (std::vector<std::string>{"0", "ADMOBINTERSTITIAL", "Failed: ADMOBINTERSTITIAL",
                                                                  "fail over result True"}));
        Canvas* layer = promo->thisCanv.get();
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(layer->enabled());
        EXPECT_EQ(promo->object().GetComponent<CanvasGroup>()->alpha, 1);
        EXPECT_FALSE(promo->imgPromo512->texture.url.empty());
        EXPECT_EQ(ads->showing(), "");
    }
    server.Stop();
    std::lock_guard lock(mutex);
    bool feed = false, image = false;
    for (const std::string& line : served) {
        feed = feed || line.find(CrossPromo::kFeedPath) != std::string::npos;
        image = image || line.find(".png") != std::string::npos || line.find(".jpg") != std::string::npos;
    }
    EXPECT_TRUE(feed && image) << "the server served the feed and a picture";
}

}  // namespace
}  // namespace gw
