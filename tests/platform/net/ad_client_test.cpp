/*
 * Checks the rules that ad objects keep towards the game, using a scripted client and a simulated
 * one that draws ads and takes taps. An ad is created by the client, loaded, and then reports
 * through its events, which arrive while frames run and not inside the call that caused them.
 * Hence nearly every step is followed by n.Frames before its events are checked. The client also
 * records requests, views shown and the full-screen ad on show, and the tests compare these with
 * the events.
 */
#include "platform/net/ad_client.h"

#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/net/ad_network_system.h"
#include "platform/net/ad_overlay.h"
#include "platform/net/scripted_ad_client.h"
#include "platform/net/simulated_ad_client.h"
#include "platform/render/system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"

namespace gw {
namespace {


// The engine and the test share one client: the engine runs it with each frame, the test creates
// ads from it and reads its records.
struct Network {
    Engine engine;
    std::shared_ptr<AdClient> client;
    explicit Network(std::shared_ptr<AdClient> c) : client(std::move(c)) { UseAdClient(engine, client); }
    void Frames(int n) { engine.StepFrames(n, test::kFrameAt60); }
};

TEST(AdClient, EventsComeInALaterFrameAndAfterTheLoadDelay) {
    ScriptedAdConfig config;
    config.loadDelay = 0.5;
    Network n(std::make_shared<ScriptedAdClient>(config));
    auto banner = n.client->CreateBannerView("unit", {320, 50}, AdPosition::Top);
    int loaded = 0;
    banner->OnAdLoaded.Add([&] { ++loaded; });
    banner->LoadAd({});
    EXPECT_EQ(loaded, 0);  // never inside the call
    // 29 frames at 60 a second are 0.483 s, just short of the delay of 0.5 s, and two more make
    // 0.517 s. Frame 30 falls right on the limit, where rounding could decide, so it is not
    // checked.
    n.Frames(29);
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(banner->IsLoaded());
    n.Frames(2);
    EXPECT_EQ(loaded, 1);
    // Show was never called: a banner appears by itself once loaded, unless it was hidden before.
    EXPECT_TRUE(banner->visible());
    EXPECT_EQ(n.client->requests(), (std::vector<std::string>{"banner unit"}));
}

TEST(AdClient, ANewerLoadMakesTheOlderAnswerStaleAndADroppedObjectHearsNothing) {
    Network n(std::make_shared<ScriptedAdClient>());
    auto interstitial = n.client->CreateInterstitial("i");
    int loaded = 0;
    interstitial->OnAdLoaded.Add([&] { ++loaded; });
    interstitial->LoadAd({});
    // Replaces the load still waiting, so one answer comes and not two.
    interstitial->LoadAd({});
    auto dropped = n.client->CreateInterstitial("d");
    // Watches the ad without owning it. After the reset below, a pending load that still kept the
    // ad alive would show as a pointer that has not expired.
    std::weak_ptr<InterstitialAd> weak = dropped;
    dropped->LoadAd({});
    dropped.reset();
    n.Frames(1);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(weak.expired());
}

TEST(AdClient, ViewsCountAsShownWhenTheyBecomeVisible) {
    Network n(std::make_shared<ScriptedAdClient>());
    auto native = n.client->CreateNativeExpressAdView("n", {360, 320}, AdPosition::Center);
    auto banner = n.client->CreateBannerView("b", AdSize::FullWidth(), AdPosition::Bottom);
    banner->Hide();  // hidden before it loads: not shown
    // The handler captures native by reference. A copy of the shared pointer would make the ad own
    // itself through its own event and never be freed.
    native->OnAdLoaded.Add([&] { native->Hide(); });
    native->LoadAd({});
    banner->LoadAd({});
    n.Frames(1);
    // The native ad counts although its handler hid it at once, as it was visible when it loaded.
    // The banner, hidden beforehand, does not.
    EXPECT_EQ(n.client->shown(), (std::vector<std::string>{"native"}));
    EXPECT_FALSE(n.client->nativeVisible());
    EXPECT_FALSE(n.client->bannerVisible());
    // What counts is the change from hidden to visible. Three calls to Show with one Hide between
    // them make two entries.
    banner->Show();
    banner->Show();  // already visible
    banner->Hide();
    banner->Show();
    EXPECT_EQ(n.client->shown(), (std::vector<std::string>{"native", "banner", "banner"}));
    // FullWidth takes the 1280 of the screen. Positions count from the bottom left, so Bottom
    // starts at y = 0 and the centred 360 x 320 view at (1280 - 360) / 2 = 460 and (720 - 320) / 2
    // = 200.
    EXPECT_EQ(ViewRect(*banner, {1280, 720}).size, glm::vec2(1280, 50));
    EXPECT_EQ(ViewRect(*banner, {1280, 720}).min, glm::vec2(0, 0));
    EXPECT_EQ(ViewRect(*native, {1280, 720}).min, glm::vec2(460, 200));
}

TEST(AdClient, AFullScreenAdShowsOnceAndStaysUntilClosedEvenWhenDropped) {
    Network n(std::make_shared<ScriptedAdClient>());
    auto ad = n.client->CreateInterstitial("i", AdKind::HouseInterstitial);
    std::vector<std::string> events;
    ad->OnAdOpening.Add([&] { events.push_back("opening"); });
    ad->OnAdClosed.Add([&] { events.push_back("closed"); });
    EXPECT_FALSE(ad->Show());
    ad->LoadAd({});
    n.Frames(1);
    // One load is good for one showing. The second call returns false, and even the opening event
    // waits for a frame.
    EXPECT_TRUE(ad->Show());
    EXPECT_FALSE(ad->Show());
    EXPECT_TRUE(events.empty());
    // The test gives up its only pointer while the ad is on show. The ad must stay up, and its
    // handlers must still hear both opening and closed.
    ad.reset();
    n.Frames(1);
    EXPECT_EQ(n.client->showing(), "house_interstitial");
    EXPECT_TRUE(n.client->CloseFullScreen());
    n.Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
    EXPECT_EQ(n.client->showing(), "");
    EXPECT_FALSE(n.client->CloseFullScreen());
}

// A button covering the whole screen, to see which taps reach the UI.
struct ScreenButton {
    int clicks = 0;
    explicit ScreenButton(Engine& engine) {
        SceneObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        SceneObject& b = engine.CreateObject("Button");
        b.SetParent(&canvas);
        auto* rect = b.AddComponent<RectTransform>();
        // Anchors at opposite corners with a size of zero stretch the button over its whole
        // parent.
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->size = {0, 0};
        b.AddComponent<Image>();
        b.AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
    }
};

// Down and Up come with no frame between them. A click on the UI is counted at once, whereas an
// ad's events need a frame afterwards.
void Tap(Engine& e, glm::vec2 at) {
    e.System<PointerInput>().Down(1, at);
    e.System<PointerInput>().Up(1, at);
}

TEST(AdClient, SimulatedRewardedVideoSwallowsTapsCountsDownRewardsThenCloses) {
    SimulatedAdConfig config;
    config.loadDelay = 0;
    // Kept under its own type as well, for the countdown that is read from it below.
    auto sim = std::make_shared<SimulatedAdClient>(config);
    Network n(sim);
    ScreenButton button(n.engine);
    n.Frames(1);
    const glm::vec2 close = CloseButtonRect({1280, 720}).center();
    Tap(n.engine, close);
    EXPECT_EQ(button.clicks, 1);  // nothing on screen yet

    auto video = n.client->RewardBasedVideo();
    // There is one rewarded video per client, and asking again gives the same object, unlike the
    // Create calls.
    EXPECT_EQ(video, n.client->RewardBasedVideo());
    std::vector<std::string> events;
    video->OnAdRewarded.Add([&](const AdReward& r) { events.push_back("rewarded " + r.type); });
    video->OnAdClosed.Add([&] { events.push_back("closed"); });
    video->LoadAd({}, "r");
    n.Frames(1);
    ASSERT_TRUE(video->Show());
    // After 60 frames, one second, 4 are left, so the 4 * 60 frames further down are enough to
    // finish the countdown.
    n.Frames(60);
    EXPECT_EQ(sim->rewardCountdown(), 4);
    Tap(n.engine, close);  // no close button during the countdown, and the UI below gets nothing
    Tap(n.engine, {640, 360});
    n.Frames(1);
    EXPECT_EQ(n.client->showing(), "rewarded");
    EXPECT_EQ(button.clicks, 1);
    n.Frames(4 * 60);
    // The reward comes when the countdown ends, without a tap. The ad then stays until it is
    // closed, so "closed" is not in the list yet.
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded coins"}));
    // Drawn above the canvas: the frame's last UI draws are the ad's.
    const RenderFrame& frame = n.engine.System<RenderSystem>().Collect();
    // Stops the test here if nothing was drawn, because back() on an empty list is undefined.
    ASSERT_FALSE(frame.ui.empty());
    EXPECT_EQ(frame.ui.back().text, "X");
    Tap(n.engine, close);
    n.Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded coins", "closed"}));
    EXPECT_EQ(n.client->showing(), "");
    // Still the one click from before the ad: the tap that closed it did not fall through to the
    // button below.
    EXPECT_EQ(button.clicks, 1);
}

TEST(AdClient, SimulatedFillRateZeroFailsEveryLoad) {
    SimulatedAdConfig config;
    config.fillRate = 0;
    config.loadDelay = 0.1;
    Network n(std::make_shared<SimulatedAdClient>(config));
    auto ad = n.client->CreateInterstitial("i");
    std::string failure;
    ad->OnAdFailedToLoad.Add([&](const std::string& m) { failure = m; });
    ad->LoadAd({});
    // Seven frames are 0.117 s, past the delay of 0.1 s; six would fall right on it.
    n.Frames(7);
    EXPECT_EQ(failure, "No fill");
    EXPECT_FALSE(ad->IsLoaded());
}

TEST(AdClient, ClickOnABannerReportsOpeningAndLeaving) {
    Network n(std::make_shared<ScriptedAdClient>());
    ScreenButton button(n.engine);
    auto banner = n.client->CreateBannerView("b", {320, 50}, AdPosition::Top);
    std::vector<std::string> events;
    banner->OnAdOpening.Add([&] { events.push_back("opening"); });
    banner->OnAdLeavingApplication.Add([&] { events.push_back("leaving"); });
    banner->LoadAd({});
    n.Frames(1);
    // A banner 50 high at the top of a 720 screen covers y from 670 to 720, so 700 hits it and 100
    // does not. The button lies under both points, and its single click shows that the banner kept
    // its own tap.
    Tap(n.engine, {640, 700});  // on the banner
    Tap(n.engine, {640, 100});  // below it: the UI's
    n.Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "leaving"}));
    EXPECT_EQ(button.clicks, 1);
}

}  // namespace
}  // namespace gw
