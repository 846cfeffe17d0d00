#pragma once
// The ad-network wrapper: owns the ad objects of the network's client (one banner view, one native
// express view, two interstitials and the shared rewarded-video object), requests, shows and hides
// them, and logs the client's events. Each request replaces the object of its kind; the replaced
// one is dropped. In a development build every request names the network's test unit of its
// format instead of the configured one.
//
// Made with make_shared (the facade owns it); its event handlers hold it weakly, so an event that
// arrives after the wrapper is gone reaches nobody.
#include <memory>
#include <string>

#include "platform/net/ad_objects.h"

namespace gw {

class Engine;

class AdMob : public std::enable_shared_from_this<AdMob> {
public:
    static constexpr int kNativeWidth = 360;
    static constexpr int kNativeHeight = 320;

    explicit AdMob(Engine& engine) : engine_(engine) {}

    void RequestBanner(const std::string& adID, AdSize size, AdPosition position);
    void ShowAdmobBanner();
    void HideAdmobBanner();
    void RequestNativeExpressAdView(const std::string& adID, AdPosition position);
    void ShowAdmobNative();
    void HideAdmobNative();
    void RequestInterstitial(const std::string& adUnitId);
    bool ShowInterstitial();
    void RequestHouseInterstitial(const std::string& adUnitId);
    bool ShowHouseInterstitial();
    void RequestRewardBasedVideo(const std::string& adUnitId);

    std::shared_ptr<AdView> bannerView;
    std::shared_ptr<RewardBasedVideoAd> rewardBasedVideo;
    bool hideNative = false;

    // The client's events.
    void HandleOnAdLoaded();
    void HandleOnAdLoadedNative();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoRewarded(const AdReward& reward);
    void HandleRewardBasedVideoLeftApplication();

private:
    // The unit a request names: the configured one, or the test unit of `kind` in a development build.
    std::string UnitFor(AdKind kind, const std::string& configured) const;
    void SubscribeView(AdView& view, void (AdMob::*loaded)());
    void Log(const std::string& line) const;

    Engine& engine_;
    std::shared_ptr<AdView> nativeExpressAdView;
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<InterstitialAd> houseInterstitial;

    // Test devices of the publisher's account; no request sends them.
    std::string note5 = "3A7C1F0E9B2D4C6A8E1F3B5D7C9A0E2F";
    std::string lgg2 = "5B8D2E4F6A1C3E5B7D9F0A2C4E6B8D0F";
    std::string s6 = "7C9E1A3B5D7F9A1C3E5A7C9E1B3D5F7A";
    std::string tab = "9E1B3D5F7A9C1E3B5D7F9B1D3F5A7C9E";
    std::string lgg3 = "1A3C5E7B9D1F3A5C7E9B1D3F5A7C9E1B";
    std::string lgg3b = "2B4D6F8A0C2E4B6D8F0A2C4E6B8D0F2A4";
};

}  // namespace gw
