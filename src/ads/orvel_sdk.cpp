/*
 * Puts banner, native, interstitial, rewarded and cross-promotion ads behind one component that
 * outlives scene loads. The first Awake() or Instance() call registers the component and runs
 * initialize(), which picks the ad ids and links of the running store and asks for the ads that
 * level data wants. From then on ShowSequence() takes the next network of a numbered sequence,
 * shows it through showAdNetwork() and turns to the fall-backs when that reports false. The init
 * flags hold each ad kind to one start-up request, while adMob does the requesting and showing.
 */
#include "ads/orvel_sdk.h"

#include <ctime>

#include "ads/cross_promo.h"
#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/net/analytics.h"
#include "platform/services/app_services.h"
#include "platform/services/app_services.h"

namespace gw {

// Filled by Instance() or Awake(), whichever runs first; the other then finds it set.
Ref<OrvelSdk> OrvelSdk::_instance;

void OrvelSdk::Register(TypeBuilder<OrvelSdk>& t) {
    t.Field("adSequences", &OrvelSdk::adSequences);
    t.Field("admobBanner", &OrvelSdk::admobBanner);
    t.Field("admobNative", &OrvelSdk::admobNative);
    t.Field("hideNativeOnStart", &OrvelSdk::hideNativeOnStart);
    t.Field("admobBannerSize", &OrvelSdk::admobBannerSize);
    t.Field("admobBannerPosition", &OrvelSdk::admobBannerPosition);
    t.Field("admobNativePosition", &OrvelSdk::admobNativePosition);
    t.Field("gpMoreFunURL", &OrvelSdk::gpMoreFunURL);
    t.Field("gpAdmobBannerID", &OrvelSdk::gpAdmobBannerID);
    t.Field("gpAdmobInterstitialID", &OrvelSdk::gpAdmobInterstitialID);
    t.Field("gpAdmobNativeID", &OrvelSdk::gpAdmobNativeID);
    t.Field("gpAdmobHouseInterstitialID", &OrvelSdk::gpAdmobHouseInterstitialID);
    t.Field("gpAdmobRewardedID", &OrvelSdk::gpAdmobRewardedID);
    t.Field("amAdmobBannerID", &OrvelSdk::amAdmobBannerID);
    t.Field("amAdmobInterstitialID", &OrvelSdk::amAdmobInterstitialID);
    t.Field("amAdmobNativeID", &OrvelSdk::amAdmobNativeID);
    t.Field("amAdmobHouseInterstitialID", &OrvelSdk::amAdmobHouseInterstitialID);
    t.Field("amAdmobRewardedID", &OrvelSdk::amAdmobRewardedID);
    t.Field("OrvelCrossPromo", &OrvelSdk::OrvelCrossPromo);
    // Chosen at initialisation; readable for scenarios.
    t.Field("store", &OrvelSdk::store);
    // Results rather than settings: initialize() overwrites both, whatever was loaded into them.
    t.Field("moreFunURL", &OrvelSdk::moreFunURL);
    t.Field("rateUsURL", &OrvelSdk::rateUsURL);
    t.Op("ShowSequence", &OrvelSdk::ShowSequence);
    t.Op("HideNative", &OrvelSdk::HideNative);
    t.Op("HideBanner", &OrvelSdk::HideBanner);
    t.Op("ShowNative", &OrvelSdk::ShowNative);
    t.Op("ShowBanner", &OrvelSdk::ShowBanner);
    t.Op("LogScreen", &OrvelSdk::LogScreen);
    t.Op("SetGenderAge", &OrvelSdk::SetGenderAge);
    t.Op("initializeZentraAds", &OrvelSdk::initializeZentraAds);
    t.Op("ShowZentraAd", &OrvelSdk::ShowZentraAd);
    t.Op("ShowZentraRewardedAd", &OrvelSdk::ShowZentraRewardedAd);
}
GW_REGISTER_COMPONENT(OrvelSdk)

OrvelSdk* OrvelSdk::Instance() {
    // The search runs only while nothing is registered. Without a current engine or a facade in
    // the scenes nothing is stored, so this call returns null and the next one searches again.
    if (!_instance) {
        Engine* e = Engine::Current();
        OrvelSdk* found = e ? e->FindObjectOfType<OrvelSdk>() : nullptr;
        if (found) {
            // The component found may not have had its Awake() yet. When that runs it sees itself
            // registered, so it neither initialises again nor destroys itself.
            _instance = found->refAs<OrvelSdk>();
            e->DontDestroyOnLoad(found->object());
        }
    }
    OrvelSdk* sdk = _instance.get();
    if (sdk) sdk->initialize();
    return sdk;
}

void OrvelSdk::Awake() {
    bundleIdentifier = engine().System<AppServices>().bundleIdentifier;
    OrvelSdk* registered = _instance.get();
    if (!registered) {
        _instance = refAs<OrvelSdk>();
        initialize();
        engine().DontDestroyOnLoad(object());
    } else if (registered != this) {
        // A second copy removes its whole object, so the registered one keeps its ads and state.
        engine().Destroy(object());
    }
}

// The order matters: adMob must exist before a request is made, and the store's ids must be copied
// before the initializeAdmob helpers read them. The flag set at the end turns later calls into
// no-ops.
void OrvelSdk::initialize() {
    if (initialized) return;
    AppServices& app = engine().System<AppServices>();
    // Asked for before its own creation handler ran: take the bundle identifier now.
    if (bundleIdentifier.empty()) bundleIdentifier = app.bundleIdentifier;
    if (!adMob) adMob = std::make_shared<AdMob>(engine());
    // Any store name other than "amazon" is treated as Google.
    androidStore = app.store == "amazon" ? AndroidStore::Amazon : AndroidStore::Google;
    if (androidStore == AndroidStore::Amazon) {
        store = "amazon";
        rateUsURL = amRateUsURL + bundleIdentifier;
        // Built on the finished rate-us link, so it holds the bundle identifier too: the prefix,
        // then for instance com.a.b, then &showAll=1. The Google branch takes its link from level
        // data as it stands.
        moreFunURL = rateUsURL + "&showAll=1";
        admobBannerID = amAdmobBannerID;
        admobNativeID = amAdmobNativeID;
        admobInterstitialID = amAdmobInterstitialID;
        admobHouseInterstitialID = amAdmobHouseInterstitialID;
        admobRewardedID = amAdmobRewardedID;
    } else {
        store = "google";
        moreFunURL = gpMoreFunURL;
        rateUsURL = gpRateUsURL + bundleIdentifier;
        admobBannerID = gpAdmobBannerID;
        admobNativeID = gpAdmobNativeID;
        admobInterstitialID = gpAdmobInterstitialID;
        admobHouseInterstitialID = gpAdmobHouseInterstitialID;
        admobRewardedID = gpAdmobRewardedID;
    }
    // The promotion is optional. With no template, no copy or no CrossPromo inside the copy,
    // crossPromo stays unset and showOrvelInterstitial() shows nothing.
    if (SceneObject* tmpl = OrvelCrossPromo.get()) {
        if (SceneObject* copy = engine().Instantiate(*tmpl, glm::vec3(0), glm::quat(1, 0, 0, 0), &object())) {
            crossPromoInstance = copy->ref();
            if (CrossPromo* promo = copy->GetComponentInChildren<CrossPromo>(true))
                crossPromo = promo->refAs<CrossPromo>();
        }
    }
    if (admobBanner) initializeAdmobBanner();
    if (admobNative) initializeAdmobNative();
    adMob->hideNative = hideNativeOnStart;
    // Ads are requested ahead for the networks in the sequences and their fall-backs, so that a
    // first show attempt can find one loaded. A network may be named many times: a sequence of two
    // interstitials with the rewarded video as both fall-backs sends two requests, not four.
    for (auto& s : adSequences) {
        for (AdNetwork n : s.adSequence) initAdNetwork(n);
        initAdNetwork(s.failOver);
        initAdNetwork(s.failOver2);
    }
    initialized = true;
}

void OrvelSdk::initAdNetwork(AdNetwork network) {
    switch (network) {
        case AdNetwork::ADMOBINTERSTITIAL: initializeAdmobInterstitial(); break;
        case AdNetwork::ADMOBHOUSEINTERSTITIAL: initializeAdmobHouseInterstitial(); break;
        case AdNetwork::ADMOBREWARDEDVIDEO: initializeAdmobRewardedVideo(); break;
        // The cross promotion lands here and needs no request, since initialize() has already set
        // it up.
        default: break;
    }
}

void OrvelSdk::initializeAdmobBanner() {
    if (initAdmobBanner) return;
    static const AdSize kSizes[] = {{320, 50}, {300, 250}, {468, 60}, {728, 90}, AdSize::FullWidth()};
    // The enum's value is the index into kSizes, so the table must keep the enum's order; value 1
    // asks for 300 by 250. A value outside 0 to 4 makes no request.
    const auto size = static_cast<int>(admobBannerSize);
    if (size >= 0 && size < 5) adMob->RequestBanner(admobBannerID, kSizes[size], admobBannerPosition);
    initAdmobBanner = true;
}

void OrvelSdk::initializeAdmobNative() {
    if (initAdmobNative) return;
    initAdmobNative = true;
    adMob->RequestNativeExpressAdView(admobNativeID, admobNativePosition);
}

// Makes the start-up request only. Later ones come from ShowAdmobInterstitial(), which does not
// look at the flag.
void OrvelSdk::initializeAdmobInterstitial() {
    if (initAdmobInterstitial) return;
    adMob->RequestInterstitial(admobInterstitialID);
    initAdmobInterstitial = true;
}

void OrvelSdk::initializeAdmobHouseInterstitial() {
    if (initAdmobHouseInterstitial) return;
    adMob->RequestHouseInterstitial(admobHouseInterstitialID);
    initAdmobHouseInterstitial = true;
}

void OrvelSdk::initializeAdmobRewardedVideo() {
    if (initAdmobRewarded) return;
    adMob->RequestRewardBasedVideo(admobRewardedID);
    initAdmobRewarded = true;
}

// Shows one step of the sequence per call. An unknown id or an empty sequence does nothing.
void OrvelSdk::ShowSequence(int sequenceId) {
    if (sequenceId < 0 || sequenceId >= static_cast<int>(adSequences.size())) return;
    AdSequence& s = adSequences[sequenceId];
    if (s.adSequence.empty()) return;
    int count = s.Count();
    // The stored position may not fit the list, for instance 4 with three networks; it then starts
    // again at 0 instead of reading past the end.
    if (count < 0 || count >= static_cast<int>(s.adSequence.size())) count = 0;
    AdNetwork current = s.adSequence[count];
    // A skipped call leaves before SetCount() and before the log lines.
    if (s.skipFirst && s.IsFirst()) return;
    // Moved on before the attempt, so a failed one uses up its turn too. With three networks,
    // position 2 gives (2 + 1) % 3 = 0. The number logged next is therefore the following
    // position, not the one shown now.
    s.SetCount((count + 1) % static_cast<int>(s.adSequence.size()));
    engine().log().Write(std::to_string(s.Count()));
    engine().log().Write(AdNetworkName(current));
    if (!showAdNetwork(current)) ShowFailover(current, s.failOver, s.failOver2);
}

// False means that nothing was shown and sends ShowSequence() to the fall-backs. A network without
// a case answers true, so none is tried for it.
bool OrvelSdk::showAdNetwork(AdNetwork network) {
    switch (network) {
        case AdNetwork::ADMOBINTERSTITIAL: return ShowAdmobInterstitial();
        case AdNetwork::ADMOBHOUSEINTERSTITIAL: return ShowAdmobHouseInterstitial();
        case AdNetwork::ORVELINTERSTITIAL: return showOrvelInterstitial();
        case AdNetwork::ADMOBREWARDEDVIDEO: return ShowAdmobRewardedVideo();
        default: return true;
    }
}

void OrvelSdk::ShowFailover(AdNetwork current, AdNetwork failOver, AdNetwork failOver2) {
    engine().log().Write(std::string("Failed: ") + AdNetworkName(current));
    // A first fall-back equal to the network that just failed ends the attempt, with failOver2
    // untried.
    if (current == failOver) return;
    bool r = showAdNetwork(failOver);
    engine().log().Write(std::string("fail over result ") + (r ? "True" : "False"));
    // An equal second fall-back would only repeat the failure. Its own result is dropped, as
    // nothing is left to try after it.
    if (!r && failOver != failOver2) showAdNetwork(failOver2);
}

// Each show attempt asks for a fresh ad, shown or not, so that the next request finds one loaded.
bool OrvelSdk::ShowAdmobInterstitial() {
    bool shown = adMob->ShowInterstitial();
    adMob->RequestInterstitial(admobInterstitialID);
    return shown;
}

bool OrvelSdk::ShowAdmobHouseInterstitial() {
    bool shown = adMob->ShowHouseInterstitial();
    adMob->RequestHouseInterstitial(admobHouseInterstitialID);
    return shown;
}

bool OrvelSdk::ShowAdmobRewardedVideo() {
    bool shown = false;
    // A video that is missing or still loading counts as not shown, which lets the fall-backs run.
    if (adMob->rewardBasedVideo && adMob->rewardBasedVideo->IsLoaded()) shown = adMob->rewardBasedVideo->Show();
    adMob->RequestRewardBasedVideo(admobRewardedID);
    return shown;
}

// Handled whether or not the promotion had anything to show: it never asks for a fall-back.
bool OrvelSdk::showOrvelInterstitial() {
    if (CrossPromo* promo = crossPromo.get()) promo->showOrvelAds();
    return true;
}

void OrvelSdk::HideBanner() {
    // adMob is null until initialize() has run, so an early call does nothing.
    if (adMob && adMob->bannerView) adMob->HideAdmobBanner();
}

void OrvelSdk::ShowBanner() {
    if (!adMob || !adMob->bannerView) return;
    initializeAdmobBanner();
    adMob->ShowAdmobBanner();
}

void OrvelSdk::HideNative() {
    if (adMob) adMob->HideAdmobNative();
}

void OrvelSdk::ShowNative() {
    if (!adMob) return;
    // Makes the first request when level data left admobNative off; otherwise the flag makes this
    // a no-op.
    initializeAdmobNative();
    adMob->ShowAdmobNative();
}

void OrvelSdk::LogScreen(std::string title) { engine().System<Analytics>().LogEvent(title); }

void OrvelSdk::SetGenderAge(int gender, int age) {
    // Values other than 0 and 1, negative ones included, are reported as Unknown.
    const auto g = gender == 0 ? AnalyticsGender::Male : gender == 1 ? AnalyticsGender::Female : AnalyticsGender::Unknown;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900: with tm_year 125 and age 30 this gives 125 + 1900 - 30 = 1995.
    const int birthYear = local.tm_year + 1900 - age;
    Analytics& analytics = engine().System<Analytics>();
    analytics.SetUserGender(g);
    analytics.SetUserBirthYear(birthYear);
    engine().log().Write(std::string("Gender set : ") + AnalyticsGenderName(g) + " Birth year: " +
                         std::to_string(birthYear));
}

// Shows nothing but answers true, so a caller testing the result takes the ad as handled.
bool OrvelSdk::ShowZentraAd() {
    engine().log().Write("Please use admob mediation");
    return true;
}
bool OrvelSdk::ShowZentraRewardedAd() {
    engine().log().Write("Please use admob mediation");
    return true;
}

}  // namespace gw
