#include "ads/orvel_sdk.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/services/app_services.h"

namespace gw {
namespace {

using N = AdNetwork;

struct Facade {
    Engine engine;
    OrvelSdk* sdk = nullptr;

    explicit Facade(std::vector<AdSequence> sequences, AndroidStore store = AndroidStore::Google) {
        engine.System<AppServices>().bundleIdentifier = "com.groundworks.test";
        SceneObject& o = engine.CreateObject("Ads");
        // Level data is in place before the creation handler runs, as a scene file would have it.
        o.SetActive(false);
        sdk = o.AddComponent<OrvelSdk>();
        sdk->adSequences = std::move(sequences);
        sdk->androidStore = store;
        sdk->gpMoreFunURL = "https://play.google.com/store/apps/developer?id=Maker";
        o.SetActive(true);
        engine.log().ClearLines();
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

TEST(OrvelSdk, OneEntrySequenceAlwaysLogsZero) {
    Facade f({Seq({N::ORVELINTERSTITIAL}, N::EMPTY, N::EMPTY, false)});
    f.sdk->ShowSequence(0);
    f.sdk->ShowSequence(0);
    EXPECT_EQ(f.engine.log().Lines(), (std::vector<std::string>{"0", "ORVELINTERSTITIAL", "0", "ORVELINTERSTITIAL"}));
}

TEST(OrvelSdk, FallbackChains) {
    struct Case {
        N failOver, failOver2;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {N::ORVELINTERSTITIAL, N::EMPTY,
         {"0", "ADMOBINTERSTITIAL", "Failed: ADMOBINTERSTITIAL", "fail over result True"}},
        {N::ADMOBINTERSTITIAL, N::ORVELINTERSTITIAL, {"0", "ADMOBINTERSTITIAL", "Failed: ADMOBINTERSTITIAL"}},
        {N::ADMOBREWARDEDVIDEO, N::ADMOBREWARDEDVIDEO,
         {"0", "ADMOBINTERSTITIAL", "Failed: ADMOBINTERSTITIAL", "fail over result False"}},
    };
    for (const Case& c : cases) {
        Facade f({Seq({N::ADMOBINTERSTITIAL}, c.failOver, c.failOver2, false)});
        f.sdk->ShowSequence(0);
        EXPECT_EQ(f.engine.log().Lines(), c.lines);
        EXPECT_TRUE(f.sdk->initAdmobInterstitial);
    }
}

TEST(OrvelSdk, OutOfRangeSequencesDoNothing) {
    Facade f({Seq({N::EMPTY}, N::EMPTY, N::EMPTY, false), Seq({}, N::EMPTY, N::EMPTY, false)});
    for (int id : {-1, 2, 1}) f.sdk->ShowSequence(id);
    EXPECT_TRUE(f.engine.log().Lines().empty());
}

TEST(OrvelSdk, EachSequenceKeepsItsOwnPosition) {
    Facade f({Seq({N::EMPTY, N::ORVELINTERSTITIAL}, N::EMPTY, N::EMPTY, false),
              Seq({N::ORVELINTERSTITIAL, N::EMPTY}, N::EMPTY, N::EMPTY, false)});
    f.sdk->ShowSequence(0);
    f.sdk->ShowSequence(1);
    EXPECT_EQ(f.engine.log().Lines(), (std::vector<std::string>{"1", "EMPTY", "1", "ORVELINTERSTITIAL"}));
}

TEST(OrvelSdk, StoreLinks) {
    {
        Facade google({});
        EXPECT_EQ(google.sdk->store, "google");
        EXPECT_EQ(google.sdk->RateUsURL(), "https://play.google.com/store/apps/details?id=com.groundworks.test");
        EXPECT_EQ(google.sdk->MoreFunURL(), "https://play.google.com/store/apps/developer?id=Maker");
    }
    {
        Facade amazon({}, AndroidStore::Amazon);
        EXPECT_EQ(amazon.sdk->store, "amazon");
        EXPECT_EQ(amazon.sdk->RateUsURL(), "http://www.amazon.com/gp/mas/dl/android?p=com.groundworks.test");
        EXPECT_EQ(amazon.sdk->MoreFunURL(), "http://www.amazon.com/gp/mas/dl/android?p=com.groundworks.test&showAll=1");
    }
}

TEST(OrvelSdk, SecondFacadeRemovesItselfAndInstanceKeepsTheFirst) {
    Facade f({});
    SceneObject& other = f.engine.CreateObject("Ads2");
    other.AddComponent<OrvelSdk>();
    auto otherRef = other.ref();
    f.engine.Step(1 / 60.0f);
    EXPECT_EQ(OrvelSdk::Instance(), f.sdk);
    EXPECT_FALSE(otherRef);
    EXPECT_NE(f.engine.FindActive("Ads"), nullptr);
}

TEST(OrvelSdk, InstanceIsNullWithoutAFacade) {
    Engine engine;
    engine.CreateObject("Nothing");
    EXPECT_EQ(OrvelSdk::Instance(), nullptr);
}

}  // namespace
}  // namespace gw
