#include "ads/orvel_sdk.h"

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/services/app_services.h"

namespace gw {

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
    t.Field("androidStore", &OrvelSdk::androidStore);
    t.Op("ShowSequence", &OrvelSdk::ShowSequence);
    t.Op("HideNative", &OrvelSdk::HideNative);
    t.Op("HideBanner", &OrvelSdk::HideBanner);
    t.Op("ShowNative", &OrvelSdk::ShowNative);
    t.Op("ShowBanner", &OrvelSdk::ShowBanner);
    t.Op("LogScreen", &OrvelSdk::LogScreen);
}
GW_REGISTER_COMPONENT(OrvelSdk)

OrvelSdk* OrvelSdk::Instance() {
    if (!_instance) {
        Engine* e = Engine::Current();
        OrvelSdk* found = e ? e->FindObjectOfType<OrvelSdk>() : nullptr;
        if (found) {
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
        engine().Destroy(object());
    }
}

void OrvelSdk::initialize() {
    if (initialized) return;
    // Asked for before its own creation handler ran: take the bundle identifier now.
    if (bundleIdentifier.empty()) bundleIdentifier = engine().System<AppServices>().bundleIdentifier;
    if (androidStore == AndroidStore::Amazon) {
        store = "amazon";
        rateUsURL = amRateUsURL + bundleIdentifier;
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
    if (SceneObject* tmpl = OrvelCrossPromo.get()) {
        if (SceneObject* copy = engine().Instantiate(*tmpl, glm::vec3(0), glm::quat(1, 0, 0, 0), &object()))
            crossPromoInstance = copy->ref();
    }
    if (admobBanner) initializeAdmobBanner();
    if (admobNative) initializeAdmobNative();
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
        default: break;
    }
}

// The ad-network wrapper is not part of the build yet: each first request is only marked as made.
void OrvelSdk::initializeAdmobBanner() { initAdmobBanner = true; }
void OrvelSdk::initializeAdmobNative() { initAdmobNative = true; }
void OrvelSdk::initializeAdmobInterstitial() { initAdmobInterstitial = true; }
void OrvelSdk::initializeAdmobHouseInterstitial() { initAdmobHouseInterstitial = true; }
void OrvelSdk::initializeAdmobRewardedVideo() { initAdmobRewarded = true; }

void OrvelSdk::ShowSequence(int sequenceId) {
    if (sequenceId < 0 || sequenceId >= static_cast<int>(adSequences.size())) return;
    AdSequence& s = adSequences[sequenceId];
    if (s.adSequence.empty()) return;
    int count = s.Count();
    if (count < 0 || count >= static_cast<int>(s.adSequence.size())) count = 0;
    AdNetwork current = s.adSequence[count];
    if (s.skipFirst && s.IsFirst()) return;
    s.SetCount((count + 1) % static_cast<int>(s.adSequence.size()));
    engine().log().Write(std::to_string(s.Count()));
    engine().log().Write(AdNetworkName(current));
    if (!showAdNetwork(current)) ShowFailover(current, s.failOver, s.failOver2);
}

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
    if (current == failOver) return;
    bool r = showAdNetwork(failOver);
    engine().log().Write(std::string("fail over result ") + (r ? "True" : "False"));
    if (!r && failOver != failOver2) showAdNetwork(failOver2);
}

// Until the ad network's client is wired in, nothing is ever loaded: every show answers "nothing
// shown" and asks for a fresh ad, as it will with a real client.
bool OrvelSdk::ShowAdmobInterstitial() {
    initAdmobInterstitial = true;
    return false;
}
bool OrvelSdk::ShowAdmobHouseInterstitial() {
    initAdmobHouseInterstitial = true;
    return false;
}
bool OrvelSdk::ShowAdmobRewardedVideo() {
    initAdmobRewarded = true;
    return false;
}
bool OrvelSdk::showOrvelInterstitial() { return true; }

void OrvelSdk::HideNative() {}
void OrvelSdk::HideBanner() {}
void OrvelSdk::ShowNative() { initializeAdmobNative(); }
void OrvelSdk::ShowBanner() {}

void OrvelSdk::LogScreen(std::string) {}

bool OrvelSdk::ShowZentraAd() {
    engine().log().Write("Please use admob mediation");
    return true;
}
bool OrvelSdk::ShowZentraRewardedAd() {
    engine().log().Write("Please use admob mediation");
    return true;
}

}  // namespace gw
