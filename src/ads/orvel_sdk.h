#pragma once
// The ad facade: the one component through which the game reaches advertising. At most one is
// registered per run and it survives scene loads.
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_mob.h"
#include "ads/ad_sequence.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class CrossPromo;

class OrvelSdk : public Component {
public:
    // The registered facade; when none is registered yet the loaded scenes are searched for one,
    // which is registered, kept through scene loads and initialised. Null when there is none.
    static OrvelSdk* Instance();

    void ShowSequence(int sequenceId);
    void HideNative();
    void HideBanner();
    void ShowNative();
    void ShowBanner();
    std::string MoreFunURL() const { return moreFunURL; }
    std::string RateUsURL() const { return rateUsURL; }

    void LogScreen(std::string title);
    // `gender`: 0 male, 1 female, 2 not stated. The birth year is this year minus `age`.
    void SetGenderAge(int gender, int age);
    bool ShowZentraAd();
    bool ShowZentraRewardedAd();
    bool isZentraRewardedAvailable() const { return true; }
    void initializeZentraAds() {}

    // Level data.
    std::vector<AdSequence> adSequences;
    bool admobBanner = false;
    bool admobNative = false;
    bool hideNativeOnStart = false;
    BannerSize admobBannerSize = BannerSize::SmartBanner;
    AdPosition admobBannerPosition = AdPosition::Top;
    AdPosition admobNativePosition = AdPosition::Top;
    std::string gpMoreFunURL;
    std::string gpAdmobBannerID, gpAdmobInterstitialID, gpAdmobNativeID, gpAdmobHouseInterstitialID, gpAdmobRewardedID;
    std::string amAdmobBannerID, amAdmobInterstitialID, amAdmobNativeID, amAdmobHouseInterstitialID, amAdmobRewardedID;
    Ref<SceneObject> OrvelCrossPromo;
    // The ad-network wrapper, made with the facade's initialisation and owned by it.
    std::shared_ptr<AdMob> adMob;

    void Awake() override;
    static void Register(TypeBuilder<OrvelSdk>& t);

    // Working state, readable for tests and the scenario runner.
    bool initialized = false;
    std::string bundleIdentifier;
    AndroidStore androidStore = AndroidStore::Google;
    std::string store;
    std::string moreFunURL, rateUsURL;
    std::string admobBannerID, admobNativeID, admobInterstitialID, admobHouseInterstitialID, admobRewardedID;
    bool initAdmobBanner = false, initAdmobNative = false, initAdmobInterstitial = false,
         initAdmobHouseInterstitial = false, initAdmobRewarded = false;
    Ref<SceneObject> crossPromoInstance;
    Ref<CrossPromo> crossPromo;

private:
    void initialize();
    void initAdNetwork(AdNetwork network);
    void initializeAdmobBanner();
    void initializeAdmobNative();
    void initializeAdmobInterstitial();
    void initializeAdmobHouseInterstitial();
    void initializeAdmobRewardedVideo();
    bool showAdNetwork(AdNetwork network);
    void ShowFailover(AdNetwork current, AdNetwork failOver, AdNetwork failOver2);
    bool ShowAdmobInterstitial();
    bool ShowAdmobHouseInterstitial();
    bool ShowAdmobRewardedVideo();
    bool showOrvelInterstitial();

    static Ref<OrvelSdk> _instance;

    // Prefixes of the store pages that the rate-us link is built from.
    std::string gpRateUsURL = "https://play.google.com/store/apps/details?id=";
    std::string amRateUsURL = "http://www.amazon.com/gp/mas/dl/android?p=";
};

}  // namespace gw
