#pragma once
// The ad objects of the ad network's client: a banner or native express view, an interstitial, the
// one rewarded-video object, and the loader of custom-template native ads with the ads it delivers.
//
// Objects are made by an AdClient and shared with whoever asked for them; they only point back at
// the client weakly, so an object outliving its client answers "not loaded" and does nothing.
// Every event is raised by the client on the main thread, in the frame after it happened.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/texture.h"
#include "platform/net/ad_types.h"

namespace gw {

class AdClient;

class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    virtual ~AdObject() = default;
    AdKind kind() const { return kind_; }
    const std::string& unitId() const { return unit_; }
    bool IsLoaded() const { return loaded_; }

protected:
    AdObject(AdKind kind, std::string unit, std::weak_ptr<AdClient> client)
        : client_(std::move(client)), kind_(kind), unit_(std::move(unit)) {}
    void setUnit(std::string unit) { unit_ = std::move(unit); }
    std::weak_ptr<AdClient> client_;

private:
    friend class AdClient;
    AdKind kind_;
    std::string unit_;
    bool loaded_ = false;
    uint64_t loadTicket_ = 0;  // the load in flight; a newer load makes an older answer stale
};

// The events of banners, native views and interstitials.
struct AdEvents {
    AdEvent<> OnAdLoaded;
    AdEvent<std::string> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;
};

// A banner or native express view: it shows itself once loaded unless it was hidden before.
class AdView : public AdObject, public AdEvents {
public:
    AdView(AdKind kind, std::string unit, AdSize size, AdPosition position, std::weak_ptr<AdClient> client)
        : AdObject(kind, std::move(unit), std::move(client)), size_(size), position_(position) {}

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    bool visible() const { return IsLoaded() && !hidden_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

private:
    friend class AdClient;
    AdSize size_;
    AdPosition position_;
    bool hidden_ = false;
};

// A full-screen interstitial; one load shows once.
class InterstitialAd : public AdObject, public AdEvents {
public:
    InterstitialAd(AdKind kind, std::string unit, std::weak_ptr<AdClient> client)
        : AdObject(kind, std::move(unit), std::move(client)) {}

    void LoadAd(const AdRequest& request);
    // Shows a loaded ad and answers true; false (nothing shown) when none is loaded.
    bool Show();
};

// The application's one rewarded-video object (AdClient::RewardBasedVideo). Each load names its unit.
class RewardBasedVideoAd : public AdObject {
public:
    explicit RewardBasedVideoAd(std::weak_ptr<AdClient> client) : AdObject(AdKind::Rewarded, "", std::move(client)) {}

    AdEvent<> OnAdLoaded;
    AdEvent<std::string> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdStarted;
    AdEvent<AdReward> OnAdRewarded;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

    void LoadAd(const AdRequest& request, const std::string& unitId);
    bool Show();
};

// A custom-template native ad: assets by name, which the game draws itself.
class NativeTemplateAd {
public:
    NativeTemplateAd(std::string templateId, std::vector<std::string> assetNames, std::map<std::string, Texture> images,
                     std::map<std::string, std::string> texts, std::weak_ptr<AdClient> client)
        : templateId_(std::move(templateId)),
          assetNames_(std::move(assetNames)),
          images_(std::move(images)),
          texts_(std::move(texts)),
          client_(std::move(client)) {}

    AdEvent<> OnAdLeavingApplication;

    const std::string& GetCustomTemplateId() const { return templateId_; }
    // Empty when the ad has no such asset.
    Texture GetTexture(const std::string& name) const;
    std::string GetText(const std::string& name) const;
    const std::vector<std::string>& GetAvailableAssetKeys() const { return assetNames_; }
    // Reports the player's tap on an asset, and that the ad was seen.
    void PerformClick(const std::string& assetName);
    void RecordImpression();

private:
    std::string templateId_;
    std::vector<std::string> assetNames_;
    std::map<std::string, Texture> images_;
    std::map<std::string, std::string> texts_;
    std::weak_ptr<AdClient> client_;
};

// Loads custom-template native ads of one template for one unit.
class AdLoader : public AdObject {
public:
    AdLoader(std::string unit, std::string templateId, std::weak_ptr<AdClient> client)
        : AdObject(AdKind::NativeTemplate, std::move(unit), std::move(client)), templateId_(std::move(templateId)) {}

    AdEvent<std::shared_ptr<NativeTemplateAd>> OnCustomNativeTemplateAdLoaded;
    AdEvent<std::string> OnAdFailedToLoad;

    void LoadAd(const AdRequest& request);
    const std::string& AdUnitId() const { return unitId(); }
    const std::string& templateId() const { return templateId_; }

private:
    std::string templateId_;
};

}  // namespace gw
