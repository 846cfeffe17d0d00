/*
 * Sends ad requests to the network's client and turns the events that come back into log lines. A
 * Request method obtains an ad object, attaches handlers where events are wanted, and only then
 * starts the load; the Show and Hide methods act on whatever object the latest request stored.
 * Before the first request of a kind there is no object, and those methods do nothing or return
 * false. Interstitials get no handlers here: their state is asked for at the moment of showing. Of
 * the handlers, only the one for a loaded native ad does more than log.
 */
#include "ads/ad_mob.h"

#include <cstdio>

#include "platform/core/engine.h"
#include "platform/net/ad_client.h"
#include "platform/net/ad_network_system.h"
#include "platform/services/app_services.h"

namespace gw {

namespace {

// As the log prints numbers: a whole number without a decimal part ("10"), others shortest ("2.5").
std::string FormatNumber(double v) {
    // The longest output of this format is about 22 characters (sign, 15 digits, point, exponent),
    // so 40 is enough. Fifteen digits also hide binary rounding: 0.1 prints as "0.1", 10.0 as
    // "10".
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

// A handler that reaches the wrapper only while it lives.
template <class... Args>
std::function<void(Args...)> Bind(const std::weak_ptr<AdMob>& self, void (AdMob::*handler)(Args...)) {
    // The stored function keeps only a weak pointer, so an ad object never prolongs the wrapper's
    // life. lock() then holds the wrapper for the length of the call, even if the handler causes
    // the last other owner to let go.
    return [self, handler](Args... args) {
        if (auto me = self.lock()) ((*me).*handler)(args...);
    };
}

// For handlers that take their argument by const reference. Bind would carry that reference into
// the function's signature; here Arg is deduced without it, so the result takes the argument by
// value and lends it to the handler.
template <class Arg>
std::function<void(Arg)> Bind1(const std::weak_ptr<AdMob>& self, void (AdMob::*handler)(const Arg&)) {
    return [self, handler](Arg arg) {
        if (auto me = self.lock()) ((*me).*handler)(arg);
    };
}

}  // namespace

// The build flag is read on each call, so the choice is made per request. HouseInterstitial has no
// case of its own and falls to the default, which gives it the same test unit as Interstitial.
std::string AdMob::UnitFor(AdKind kind, const std::string& configured) const {
    if (!engine_.System<AppServices>().developmentBuild) return configured;
    switch (kind) {
        case AdKind::Banner: return test_units::kBanner;
        case AdKind::Native: return test_units::kNative;
        case AdKind::Rewarded: return test_units::kRewarded;
        default: return test_units::kInterstitial;
    }
}

void AdMob::Log(const std::string& line) const { engine_.log().Write(line); }

// Banner and native views share all handlers but the one for a finished load, which the caller
// passes in. weak_from_this() is empty unless a shared_ptr owns the wrapper; the handlers would
// then silently do nothing.
void AdMob::SubscribeView(AdView& view, void (AdMob::*loaded)()) {
    std::weak_ptr<AdMob> self = weak_from_this();
    view.OnAdLoaded.Add(Bind(self, loaded));
    view.OnAdFailedToLoad.Add(Bind1(self, &AdMob::HandleOnAdFailedToLoad));
    view.OnAdOpening.Add(Bind(self, &AdMob::HandleOnAdOpened));
    view.OnAdClosed.Add(Bind(self, &AdMob::HandleOnAdClosed));
    view.OnAdLeavingApplication.Add(Bind(self, &AdMob::HandleOnAdLeavingApplication));
}

void AdMob::RequestBanner(const std::string& adID, AdSize size, AdPosition position) {
    bannerView = Ads(engine_).CreateBannerView(UnitFor(AdKind::Banner, adID), size, position);
    AdRequest request;
    // Handlers go on before LoadAd, so an event raised during the load call still finds them.
    SubscribeView(*bannerView, &AdMob::HandleOnAdLoaded);
    bannerView->LoadAd(request);
}

void AdMob::RequestNativeExpressAdView(const std::string& adID, AdPosition position) {
    nativeExpressAdView = Ads(engine_).CreateNativeExpressAdView(UnitFor(AdKind::Native, adID),
                                                                 {kNativeWidth, kNativeHeight}, position);
    AdRequest request;
    // Takes the native variant of the loaded handler, as that one honours hideNative.
    SubscribeView(*nativeExpressAdView, &AdMob::HandleOnAdLoadedNative);
    nativeExpressAdView->LoadAd(request);
}

void AdMob::RequestInterstitial(const std::string& adUnitId) {
    // The kind is passed twice: once to pick the unit, once to tell the client which sort of
    // interstitial to create.
    interstitial = Ads(engine_).CreateInterstitial(UnitFor(AdKind::Interstitial, adUnitId), AdKind::Interstitial);
    interstitial->LoadAd(AdRequest{});
}

void AdMob::RequestHouseInterstitial(const std::string& adUnitId) {
    houseInterstitial =
        Ads(engine_).CreateInterstitial(UnitFor(AdKind::HouseInterstitial, adUnitId), AdKind::HouseInterstitial);
    houseInterstitial->LoadAd(AdRequest{});
}

// The order of the tests matters: no object or an unfinished load gives false without calling
// Show, otherwise Show's own result is returned.
bool AdMob::ShowInterstitial() { return interstitial && interstitial->IsLoaded() && interstitial->Show(); }

bool AdMob::ShowHouseInterstitial() {
    return houseInterstitial && houseInterstitial->IsLoaded() && houseInterstitial->Show();
}

void AdMob::RequestRewardBasedVideo(const std::string& adUnitId) {
    // The object belongs to the client and is shared, so nothing is created here and the unit is
    // named only when loading, not at creation as for the other formats.
    rewardBasedVideo = Ads(engine_).RewardBasedVideo();
    std::weak_ptr<AdMob> self = weak_from_this();
    // Added again on every request, as the client's own object collects them.
    rewardBasedVideo->OnAdLoaded.Add(Bind(self, &AdMob::HandleRewardBasedVideoLoaded));
    rewardBasedVideo->OnAdFailedToLoad.Add(Bind1(self, &AdMob::HandleRewardBasedVideoFailedToLoad));
    rewardBasedVideo->OnAdOpening.Add(Bind(self, &AdMob::HandleRewardBasedVideoOpened));
    rewardBasedVideo->OnAdStarted.Add(Bind(self, &AdMob::HandleRewardBasedVideoStarted));
    rewardBasedVideo->OnAdRewarded.Add(Bind1(self, &AdMob::HandleRewardBasedVideoRewarded));
    rewardBasedVideo->OnAdClosed.Add(Bind(self, &AdMob::HandleRewardBasedVideoClosed));
    rewardBasedVideo->OnAdLeavingApplication.Add(Bind(self, &AdMob::HandleRewardBasedVideoLeftApplication));
    AdRequest request;
    rewardBasedVideo->LoadAd(request, UnitFor(AdKind::Rewarded, adUnitId));
}

void AdMob::ShowAdmobBanner() {
    if (bannerView) bannerView->Show();
}
void AdMob::HideAdmobBanner() {
    if (bannerView) bannerView->Hide();
}
void AdMob::ShowAdmobNative() {
    if (nativeExpressAdView) nativeExpressAdView->Show();
}
void AdMob::HideAdmobNative() {
    if (nativeExpressAdView) nativeExpressAdView->Hide();
}

void AdMob::HandleOnAdLoaded() { Log("OnAdLoaded event received."); }
// An ad that arrives while hideNative is set is hidden at once. The flag is not cleared here, so
// it applies to later loads too.
void AdMob::HandleOnAdLoadedNative() {
    Log("OnAdLoaded event received.");
    if (hideNative) HideAdmobNative();
}
void AdMob::HandleOnAdFailedToLoad(const std::string& message) { Log("Interstitial Failed to load: " + message); }
void AdMob::HandleOnAdOpened() { Log("HandleAdOpened event received"); }
void AdMob::HandleOnAdClosed() { Log("HandleAdClosed event received"); }
void AdMob::HandleOnAdLeavingApplication() { Log("HandleAdLeftApplication event received"); }
void AdMob::HandleRewardBasedVideoLoaded() { Log("HandleRewardBasedVideoLoaded event received"); }
void AdMob::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}
void AdMob::HandleRewardBasedVideoOpened() { Log("HandleRewardBasedVideoOpened event received"); }
void AdMob::HandleRewardBasedVideoStarted() { Log("HandleRewardBasedVideoStarted event received"); }
void AdMob::HandleRewardBasedVideoClosed() { Log("HandleRewardBasedVideoClosed event received"); }
// The reward is only logged, not granted, here. An amount of 10 and type "coins" ends the line
// with "for 10 coins".
void AdMob::HandleRewardBasedVideoRewarded(const AdReward& reward) {
    Log("HandleRewardBasedVideoRewarded event received for " + FormatNumber(reward.amount) + " " + reward.type);
}
void AdMob::HandleRewardBasedVideoLeftApplication() { Log("HandleRewardBasedVideoLeftApplication event received"); }

}  // namespace gw
