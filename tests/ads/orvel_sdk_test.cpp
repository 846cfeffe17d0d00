/*
 * Drives the ad facade on a bare engine with a scripted ad client and compares three records: the
 * engine log, the ads requested and the ads shown. The Facade helper fills in the level data,
 * wakes the component and can run one frame so that pending loads arrive. Most of the checks
 * concern ShowSequence, which steps through a list of networks, wraps at its end and falls back
 * when an ad cannot show. The others cover banner and native views, analytics, store links and the
 * single instance.
 */
#include "ads/orvel_sdk.h"

#include <gtest/gtest.h>

#include <ctime>

#include "platform/core/engine.h"
#include "platform/net/ad_network_system.h"
#include "platform/net/analytics.h"
#include "platform/net/scripted_ad_client.h"
#include "platform/services/app_services.h"

namespace gw {
namespace {

using N = AdNetwork;

// The engine owns the object and its component, so `sdk` is a plain pointer that is valid only
// while this Facade lives. `ads` is kept here as well, so a test can read what the client
// recorded.
struct Facade {
    Engine engine;
    std::shared_ptr<ScriptedAdClient> ads = std::make_shared<ScriptedAdClient>();
    OrvelSdk* sdk = nullptr;

    // `prepare` sets more level data before the facade wakes.
    explicit Facade(std::vector<AdSequence> sequences, std::string store = "google",
                    const std::function<void(OrvelSdk&, ScriptedAdConfig&)>& prepare = {}) {
        // Bundle, store and ad client must be set before the object is activated, because waking
        // the component already reads the store and sends its first ad requests.
        engine.System<AppServices>().bundleIdentifier = "com.groundworks.test";
        engine.System<AppServices>().store = store;
        UseAdClient(engine, ads);
        SceneObject& o = engine.CreateObject("Ads");
        // Level data is in place before the creation handler runs, as a scene file would have it.
        o.SetActive(false);
        sdk = o.AddComponent<OrvelSdk>();
        sdk->adSequences = std::move(sequences);
        sdk->gpMoreFunURL = "https://play.google.com/store/apps/developer?id=Maker";
        sdk->gpAdmobInterstitialID = "gp/int";
        sdk->gpAdmobHouseInterstitialID = "gp/house";
        sdk->gpAdmobRewardedID = "gp/rew";
        sdk->gpAdmobNativeID = "gp/nat";
        sdk->gpAdmobBannerID = "gp/ban";
        // Runs last before activation, so it can override any default above and also script which
        // ad kinds fill.
        if (prepare) prepare(*sdk, ads->config());
        o.SetActive(true);
    }
    // Lets the loads asked for at initialisation arrive, then forgets the log.
    Facade& Loaded() {
        // One frame is enough for the scripted loads to arrive. A show attempted before this finds
        // no ad ready.
        engine.Step(1 / 60.0f);
        engine.log().ClearLines();
        return *this;
    }
};

AdSequence Seq(std::vector<N> networks, N failOver, N failOver2, bool skipFirst) {
    AdSequence s;
    s.adSequence = std::move(networks);
    s.failOver = failOver;
    s.failOver2 = failOver2;
    s.skipFirst = skipFirst;
    return s;
}

// The skipped request logs nothing and uses up no entry: the second call still plays entry 0. Each
// played request logs the next position first and then the current entry, so entry 0 of two gives
// "1", "EMPTY" and entry 1 wraps to give "0", "ORVELINTERSTITIAL".
TEST(OrvelSdk, SkipFirstSwallowsTheFirstRequestOnly) {
    Facade f({Seq({N::EMPTY, N::ORVELINTERSTITIAL}, N::EMPTY, N::EMPTY, true)});
    f.sdk->ShowSequence(0);
    EXPECT_TRUE(f.engine.log().Lines().empty());
    f.sdk->ShowSequence(0);
    EXPECT_EQ(f.engine.log().Lines(), (std::vector<std::string>{"1", "EMPTY"}));
    f.sdk->ShowSequence(0);
    f.sdk->ShowSequence(0);
    EXPECT_EQ(f.engine.log().Lines(), (std::vector<std::string>{"1", "EMPTY", "0", "ORVELINTERSTITIAL", "1", "EMPTY"}));
}

// The logged number is the position after the step, and with one entry (0 + 1) wraps straight back
// to 0.
TEST(OrvelSdk, OneEntrySequenceAlwaysLogsZero) {
    Facade f({Seq({N::ORVELINTERSTITIAL}, N::EMPTY, N::EMPTY, false)});
    f.sdk->ShowSequence(0);
    f.sdk->ShowSequence(0);
    EXPECT_EQ(f.engine.log().Lines(), (std::vector<std::string>{"0", "ORVELINTERSTITIAL", "0", "ORVELINTERSTITIAL"}));
}

// ORVELINTERSTITIAL as fail over counts as a success although the ad client shows nothing. A fail
// over equal to the failed network ends the chain at once: no result line, and the second fail
// over is not tried even though it would fill. Otherwise a failed first fail over logs False and
// the second is tried without any line of its own, so only the shown list reveals it.
TEST(OrvelSdk, FallbackChains) {
    struct Case {
        N current, failOver, failOver2;
        std::vector<std::string> lines;
        std::vector<std::string> shown;  // full-screen kinds shown
    };
    // The interstitial never fills, the house interstitial does, the rewarded video never does.
    const Case cases[] = {
        {N::ADMOBINTERSTITIAL, N::ORVELINTERSTITIAL, N::EMPTY,
         {"0", "ADMOBINTERSTITIAL", "Failed: ADMOBINTERSTITIAL", "fail over result True"}, {}},
        {N::ADMOBINTERSTITIAL, N::ADMOBINTERSTITIAL, N::ADMOBHOUSEINTERSTITIAL,
         {"0", "ADMOBINTERSTITIAL", "Failed: ADMOBINTERSTITIAL"}, {}},
        {N::ADMOBINTERSTITIAL, N::ADMOBREWARDEDVIDEO, N::ADMOBREWARDEDVIDEO,
         {"0", "ADMOBINTERSTITIAL", "Failed: ADMOBINTERSTITIAL", "fail over result False"}, {}},
        {N::ADMOBINTERSTITIAL, N::ADMOBREWARDEDVIDEO, N::ADMOBHOUSEINTERSTITIAL,
         {"0", "ADMOBINTERSTITIAL", "Failed: ADMOBINTERSTITIAL", "fail over result False"}, {"house_interstitial"}},
        {N::ADMOBHOUSEINTERSTITIAL, N::ADMOBREWARDEDVIDEO, N::EMPTY, {"0", "ADMOBHOUSEINTERSTITIAL"},
         {"house_interstitial"}},
    };
    for (const Case& c : cases) {
        Facade f({Seq({c.current}, c.failOver, c.failOver2, false)}, "google", [](OrvelSdk&, ScriptedAdConfig& a) {
            a.fill[AdKind::Interstitial] = false;
            a.fill[AdKind::Rewarded] = false;
        });
        // Lets the house interstitial arrive before the request, so the cases that expect it can
        // show it.
        f.Loaded();
        f.sdk->ShowSequence(0);
        EXPECT_EQ(f.engine.log().Lines(), c.lines);
        std::vector<std::string> shown = f.ads->shown();
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(OrvelSdk, EveryShowAttemptRequestsAFreshAdShownOrNot) {
    Facade f({Seq({N::ADMOBINTERSTITIAL, N::ADMOBREWARDEDVIDEO}, N::EMPTY, N::EMPTY, false)});
    EXPECT_EQ(f.ads->requests(), (std::vector<std::string>{"interstitial gp/int", "rewarded gp/rew"}));
    f.sdk->ShowSequence(0);  // nothing has arrived yet: not shown, asked for again
    f.Loaded();
    // The failed attempt still moved the sequence on, so this call plays entry 1, the rewarded
    // video, and the next one wraps to the interstitial.
    f.sdk->ShowSequence(0);
    f.sdk->ShowSequence(0);
    EXPECT_EQ(f.ads->shown(), (std::vector<std::string>{"rewarded", "interstitial"}));
    // The first two are the initial loads, the third follows the attempt that showed nothing, and
    // the last two replace the ads that were shown.
    EXPECT_EQ(f.ads->requests(), (std::vector<std::string>{"interstitial gp/int", "rewarded gp/rew",
                                                           "interstitial gp/int", "rewarded gp/rew",
                                                           "interstitial gp/int"}));
}

TEST(OrvelSdk, BannerAndNativeRequestsOnceShownAndHidden) {
    Facade f({}, "google", [](OrvelSdk& s, ScriptedAdConfig&) {
        s.admobBanner = true;
        s.admobBannerSize = BannerSize::Leaderboard;
        s.admobBannerPosition = AdPosition::Bottom;
    });
    f.Loaded();
    EXPECT_TRUE(f.ads->bannerVisible());
    EXPECT_EQ(f.ads->visibleViews()[0]->size().width, 728);
    f.sdk->HideBanner();
    f.sdk->HideNative();  // never requested: nothing
    EXPECT_FALSE(f.ads->bannerVisible());
    // Showing again reuses the hidden banner: the request list at the end holds a single banner
    // entry.
    f.sdk->ShowBanner();
    EXPECT_TRUE(f.ads->bannerVisible());
    f.sdk->ShowNative();  // the first ShowNative requests it
    f.Loaded();
    EXPECT_TRUE(f.ads->nativeVisible());
    EXPECT_EQ(f.ads->requests(), (std::vector<std::string>{"banner gp/ban", "native gp/nat"}));
}

// The flag still reports the banner as initialised, yet neither waking nor a later ShowBanner
// sends a request for the unknown size.
TEST(OrvelSdk, ABannerSizeOutsideTheTableRequestsNothing) {
    Facade f({}, "google", [](OrvelSdk& s, ScriptedAdConfig&) {
        s.admobBanner = true;
        s.admobBannerSize = static_cast<BannerSize>(7);
    });
    EXPECT_TRUE(f.sdk->initAdmobBanner);
    EXPECT_TRUE(f.ads->requests().empty());
    f.sdk->ShowBanner();
    EXPECT_TRUE(f.ads->requests().empty());
}

TEST(OrvelSdk, SetGenderAgeSetsTheAnalyticsUserAndLogsTheBirthYear) {
    Facade f({});
    // The expected year comes from the local clock, so the test holds in whatever year it runs.
    // The birth year is the current year minus the age: in 2030 an age of 30 gives 2000, and an
    // age of 0 gives 2030.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int year = local.tm_year + 1900;
    f.engine.log().ClearLines();
    f.sdk->SetGenderAge(0, 0);
    f.sdk->SetGenderAge(2, 30);
    EXPECT_EQ(f.engine.log().Lines(),
              (std::vector<std::string>{"Gender set : Male Birth year: " + std::to_string(year),
                                        "Gender set : Unknown Birth year: " + std::to_string(year - 30)}));
    EXPECT_EQ(f.engine.System<Analytics>().birthYear(), year - 30);
    f.sdk->LogScreen("Main Menu");
    EXPECT_EQ(f.engine.System<Analytics>().events(), (std::vector<std::string>{"Main Menu"}));
}

TEST(OrvelSdk, OutOfRangeSequencesDoNothing) {
    Facade f({Seq({N::EMPTY}, N::EMPTY, N::EMPTY, false), Seq({}, N::EMPTY, N::EMPTY, false)});
    // With two sequences, -1 lies below the range and 2 is one past its end, while 1 is a valid
    // index whose sequence has no entries.
    for (int id : {-1, 2, 1}) f.sdk->ShowSequence(id);
    EXPECT_TRUE(f.engine.log().Lines().empty());
}

TEST(OrvelSdk, EachSequenceKeepsItsOwnPosition) {
    Facade f({Seq({N::EMPTY, N::ORVELINTERSTITIAL}, N::EMPTY, N::EMPTY, false),
              Seq({N::ORVELINTERSTITIAL, N::EMPTY}, N::EMPTY, N::EMPTY, false)});
    f.sdk->ShowSequence(0);
    f.sdk->ShowSequence(1);
    // A position shared between the sequences would make the second request start at entry 1 and
    // log "0", "EMPTY" instead.
    EXPECT_EQ(f.engine.log().Lines(), (std::vector<std::string>{"1", "EMPTY", "1", "ORVELINTERSTITIAL"}));
}

TEST(OrvelSdk, StoreLinks) {
    {
        // Each facade has its own block, so the first engine is gone before the second is built.
        Facade google({});
        EXPECT_EQ(google.sdk->store, "google");
        EXPECT_EQ(google.sdk->RateUsURL(), "https://play.google.com/store/apps/details?id=com.groundworks.test");
        EXPECT_EQ(google.sdk->MoreFunURL(), "https://play.google.com/store/apps/developer?id=Maker");
    }
    {
        Facade amazon({}, "amazon");
        EXPECT_EQ(amazon.sdk->store, "amazon");
        EXPECT_EQ(amazon.sdk->RateUsURL(), "http://www.amazon.com/gp/mas/dl/android?p=com.groundworks.test");
        // The Amazon link is built from the bundle identifier and ignores gpMoreFunURL, which the
        // Google store returns unchanged.
        EXPECT_EQ(amazon.sdk->MoreFunURL(), "http://www.amazon.com/gp/mas/dl/android?p=com.groundworks.test&showAll=1");
    }
}

TEST(OrvelSdk, SecondFacadeRemovesItselfAndInstanceKeepsTheFirst) {
    Facade f({});
    SceneObject& other = f.engine.CreateObject("Ads2");
    other.AddComponent<OrvelSdk>();
    // The removed object must not be touched through `other` after the step, so a Ref, which turns
    // false once its object is gone, is taken beforehand.
    auto otherRef = other.ref();
    f.engine.Step(1 / 60.0f);
    EXPECT_EQ(OrvelSdk::Instance(), f.sdk);
    EXPECT_FALSE(otherRef);
    EXPECT_NE(f.engine.FindActive("Ads"), nullptr);
    EXPECT_TRUE(f.ads->requests().empty());
}

TEST(OrvelSdk, InstanceIsNullWithoutAFacade) {
    Engine engine;
    engine.CreateObject("Nothing");
    EXPECT_EQ(OrvelSdk::Instance(), nullptr);
}

}  // namespace
}  // namespace gw
