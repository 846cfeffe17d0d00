/*
 * Runs the AdMob wrapper against a scripted ad client, with no network involved. Requests go in
 * through the wrapper, stepping the engine delivers the client's answers, and the tests then
 * compare the client's records and the engine's log lines with exact lists. A request and its
 * answer are therefore separate moments, and several tests check what holds in between.
 */
#include "ads/ad_mob.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/net/ad_network_system.h"
#include "platform/net/scripted_ad_client.h"
#include "platform/services/app_services.h"

namespace gw {
namespace {

// An engine with the scripted client installed and an AdMob on top of it. The build flag and the
// client are both set before AdMob is constructed.
struct Wrapper {
    Engine engine;
    std::shared_ptr<ScriptedAdClient> ads = std::make_shared<ScriptedAdClient>();
    std::shared_ptr<AdMob> adMob;
    explicit Wrapper(bool developmentBuild = false) {
        engine.System<AppServices>().developmentBuild = developmentBuild;
        UseAdClient(engine, ads);
        adMob = std::make_shared<AdMob>(engine);
    }
    void Frame() { engine.Step(1 / 60.0f); }
    const std::vector<std::string>& lines() { return engine.log().Lines(); }
};

// Makes the same five requests in a normal and in a development build. In the second the
// configured ids must give way to test units, where both kinds of interstitial share one. No frame
// is stepped, since the client records a request as it is made.
TEST(AdMob, DevelopmentBuildsNameTheTestUnitOfEachFormat) {
    for (bool dev : {false, true}) {
        Wrapper w(dev);
        w.adMob->RequestBanner("my/banner", {320, 50}, AdPosition::Top);
        w.adMob->RequestNativeExpressAdView("my/native", AdPosition::Top);
        w.adMob->RequestInterstitial("my/int");
        w.adMob->RequestHouseInterstitial("my/house");
        w.adMob->RequestRewardBasedVideo("my/rew");
        const std::vector<std::string> configured = {"banner my/banner", "native my/native", "interstitial my/int",
                                                     "house_interstitial my/house", "rewarded my/rew"};
        const std::vector<std::string> test = {"banner ca-app-pub-0000000000000000/0000000001",
                                               "native ca-app-pub-0000000000000000/0000000004",
                                               "interstitial ca-app-pub-0000000000000000/0000000002",
                                               "house_interstitial ca-app-pub-0000000000000000/0000000002",
                                               "rewarded ca-app-pub-0000000000000000/0000000003"};
        EXPECT_EQ(w.ads->requests(), dev ? test : configured);
    }
}

TEST(AdMob, NativeHiddenByItsLoadedHandlerUntilShown) {
    Wrapper w;
    // Set before the request, so that it already holds when the loaded event arrives in the next
    // frame.
    w.adMob->hideNative = true;
    w.adMob->RequestNativeExpressAdView("n", AdPosition::Center);
    w.Frame();
    EXPECT_EQ(w.lines(), (std::vector<std::string>{"OnAdLoaded event received."}));
    EXPECT_FALSE(w.ads->nativeVisible());
    EXPECT_EQ(w.ads->visibleViews().size(), 0u);
    w.adMob->ShowAdmobNative();
    EXPECT_TRUE(w.ads->nativeVisible());
    // The record holds two showings by the end, although no view was visible in between.
    EXPECT_EQ(w.ads->shown(), (std::vector<std::string>{"native", "native"}));
}

// Banner and native are both set to fail, and the same wording is expected for each, with the
// client's message at the end.
TEST(AdMob, FailedViewLoadsLogTheClientsMessage) {
    Wrapper w;
    w.ads->config().fill[AdKind::Banner] = false;
    w.ads->config().fill[AdKind::Native] = false;
    w.ads->config().failMessage = "Network error";
    w.adMob->RequestBanner("b", {320, 50}, AdPosition::Top);
    w.adMob->RequestNativeExpressAdView("n", AdPosition::Top);
    // Asked for before the failure arrives; the banner must still not be visible afterwards.
    w.adMob->ShowAdmobBanner();
    w.Frame();
    EXPECT_EQ(w.lines(), (std::vector<std::string>{"Interstitial Failed to load: Network error",
                                                   "Interstitial Failed to load: Network error"}));
    EXPECT_FALSE(w.ads->bannerVisible());
}

// Two requests attach the handlers twice, so each of the five events (loaded, opened, started,
// rewarded, closed) is logged twice, ten lines in all. The order matters too: both lines of one
// event come before the next event.
TEST(AdMob, EachRewardedRequestAddsTheHandlersAgain) {
    Wrapper w;
    // A fractional amount, which has to appear in the log as "2.5 gems".
    w.ads->config().reward = {2.5, "gems"};
    w.adMob->RequestRewardBasedVideo("r");
    w.adMob->RequestRewardBasedVideo("r");
    w.Frame();  // the first load's answer is stale: one loaded event, heard twice
    ASSERT_TRUE(w.adMob->rewardBasedVideo->Show());
    w.Frame();
    w.ads->CloseFullScreen();
    w.Frame();
    const std::string rewarded = "HandleRewardBasedVideoRewarded event received for 2.5 gems";
    EXPECT_EQ(w.lines(), (std::vector<std::string>{
                             "HandleRewardBasedVideoLoaded event received", "HandleRewardBasedVideoLoaded event received",
                             "HandleRewardBasedVideoOpened event received", "HandleRewardBasedVideoOpened event received",
                             "HandleRewardBasedVideoStarted event received",
                             "HandleRewardBasedVideoStarted event received", rewarded, rewarded,
                             "HandleRewardBasedVideoClosed event received",
                             "HandleRewardBasedVideoClosed event received"}));
}

// Before any request the show calls answer false, and showing a banner or hiding a native ad that
// does not exist must do no harm.
TEST(AdMob, ShowingWithNothingLoadedOrRequestedAnswersFalse) {
    Wrapper w;
    EXPECT_FALSE(w.adMob->ShowInterstitial());
    EXPECT_FALSE(w.adMob->ShowHouseInterstitial());
    w.adMob->ShowAdmobBanner();
    w.adMob->HideAdmobNative();
    w.adMob->RequestInterstitial("i");
    // Requested but not yet loaded still counts as nothing to show; one frame later the same call
    // succeeds.
    EXPECT_FALSE(w.adMob->ShowInterstitial());
    w.Frame();
    EXPECT_TRUE(w.adMob->ShowInterstitial());
    EXPECT_EQ(w.ads->showing(), "interstitial");
}

}  // namespace
}  // namespace gw
