#pragma once
// The ad network's client, as the game sees it: it makes ad objects, loads requests into them,
// shows and hides them and raises their events. Two implementations decide what a load brings:
// the simulated network (fill rate and load delay, simulated_ad_client.h) and the scripted fake of
// scenarios and tests (scripted_ad_client.h).
//
// Time: the AdNetwork system calls BeginFrame at the start of every frame and Deliver after the
// frame's handlers and timed sequences. A load asked for in one frame finishes at the Deliver of a
// later frame once its delay (unscaled seconds) has passed, and its loaded or failed event is
// raised right then; every other event (opening, started, rewarded, closed, leaving the
// application) is queued when it happens and raised at the next frame's Deliver. So every event
// reaches its handlers on the main thread in a later frame, after that frame's Update handlers:
// what a handler leaves for a frame handler is seen in the frame after.
//
// Screen: a loaded view shows unless it was hidden; full-screen ads stack, the last shown on top,
// and stay on screen (kept alive here) until closed, even when their owner has dropped them.
#include <memory>
#include <string>
#include <vector>

#include "platform/net/ad_objects.h"

namespace gw {

class AdClient : public std::enable_shared_from_this<AdClient> {
public:
    virtual ~AdClient() = default;

    void Initialize(const std::string& applicationId);
    std::shared_ptr<AdView> CreateBannerView(const std::string& unit, AdSize size, AdPosition position);
    std::shared_ptr<AdView> CreateNativeExpressAdView(const std::string& unit, AdSize size, AdPosition position);
    // `kind` is Interstitial or HouseInterstitial.
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unit, AdKind kind = AdKind::Interstitial);
    // The one rewarded-video object of the application: the same object on every call.
    std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo();
    std::shared_ptr<AdLoader> CreateAdLoader(const std::string& unit, const std::string& templateId);

    // Driven by the AdNetwork system.
    void BeginFrame(uint64_t frame, double unscaledTime);
    void Deliver();

    struct FullScreenAd {
        std::shared_ptr<AdObject> ad;
        double shownAt = 0;
        bool rewardGranted = false;
    };
    // Back to front.
    const std::vector<FullScreenAd>& fullScreen() const { return fullScreen_; }
    // Banners and native views that are on screen now, in creation order.
    std::vector<std::shared_ptr<AdView>> visibleViews() const;
    // Whether the top full-screen ad offers its close button.
    bool Closable() const;
    // Closes the top full-screen ad; a rewarded video that has not granted its reward grants it
    // first. False when none is on screen.
    bool CloseFullScreen();
    // The player taps an ad: the full-screen one on top, else the view `view` (or the last visible
    // one), else the custom-template ad delivered last. False when there is no ad to tap.
    bool Click(const AdView* view = nullptr);

    // What happened, for scenarios and tests.
    const std::string& applicationId() const { return applicationId_; }
    const std::vector<std::string>& requests() const { return requests_; }  // "KIND UNIT"
    const std::vector<std::string>& shown() const { return shown_; }        // kinds, as they became visible
    const std::vector<std::string>& clicks() const { return clicks_; }      // asset names
    int impressions() const { return impressions_; }
    // The kind of the top full-screen ad, "" when none.
    std::string showing() const;
    bool bannerVisible() const { return AnyVisible(AdKind::Banner); }
    bool nativeVisible() const { return AnyVisible(AdKind::Native); }
    double now() const { return time_; }

protected:
    struct LoadAnswer {
        bool fill = true;
        double delay = 0;
        std::string failMessage = "No fill";
    };
    // What the network answers to a load of `kind`.
    virtual LoadAnswer Answer(AdKind kind) = 0;
    virtual std::shared_ptr<NativeTemplateAd> MakeTemplateAd(const AdLoader& loader) = 0;
    virtual AdReward Reward() const = 0;
    // After each Deliver.
    virtual void Tick() {}
    // Raises the rewarded event of a rewarded video on screen, once.
    void GrantReward(FullScreenAd& ad);
    std::vector<FullScreenAd>& fullScreenAds() { return fullScreen_; }

private:
    friend class AdView;
    friend class InterstitialAd;
    friend class RewardBasedVideoAd;
    friend class AdLoader;
    friend class NativeTemplateAd;

    struct PendingLoad {
        std::weak_ptr<AdObject> ad;
        uint64_t ticket;
        uint64_t frame;
        double due;
        LoadAnswer answer;
    };
    struct PendingEvent {
        uint64_t frame;
        std::function<void()> raise;
    };

    void StartLoad(AdObject& ad);
    void FinishLoad(AdObject& ad, const LoadAnswer& answer);
    void Queue(std::function<void()> raise);
    void ShowView(AdView& view);
    void HideView(AdView& view);
    bool ShowFullScreen(std::shared_ptr<AdObject> ad);
    void Clicked(const std::string& asset) { clicks_.push_back(asset); }
    void Impression() { ++impressions_; }
    bool AnyVisible(AdKind kind) const;

    std::string applicationId_;
    uint64_t frame_ = 0;
    double time_ = 0;
    uint64_t nextTicket_ = 1;
    std::vector<PendingLoad> loads_;
    std::vector<PendingEvent> events_;
    std::vector<std::weak_ptr<AdView>> views_;
    std::vector<FullScreenAd> fullScreen_;
    std::shared_ptr<RewardBasedVideoAd> rewarded_;
    std::weak_ptr<NativeTemplateAd> lastTemplateAd_;
    std::vector<std::string> requests_, shown_, clicks_;
    int impressions_ = 0;
};

}  // namespace gw
