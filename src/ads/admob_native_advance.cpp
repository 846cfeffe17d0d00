/*
 * Requests a native ad and hands it to the screen in two stages. The loader's callback only stores
 * the ad and raises adLoaded; the next Update copies out its picture and headline, then lowers the
 * flag. The ad itself stays stored after that, because AdClicked needs it.
 */
#include "ads/admob_native_advance.h"

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/net/ad_client.h"
#include "platform/net/ad_network_system.h"
#include "platform/ui/image.h"

namespace gw {

void AdMobNativeAdvance::Register(TypeBuilder<AdMobNativeAdvance>& t) {
    t.Field("NATIVE_AD_TEMPLATE_1", &AdMobNativeAdvance::NATIVE_AD_TEMPLATE_1);
    t.Field("NATIVE_AD_TEMPLATE_2", &AdMobNativeAdvance::NATIVE_AD_TEMPLATE_2);
    t.Field("AdUnitId", &AdMobNativeAdvance::AdUnitId);
    t.Field("TemplateId", &AdMobNativeAdvance::TemplateId);
    t.Field("appId", &AdMobNativeAdvance::appId);
    t.Field("imgMain", &AdMobNativeAdvance::imgMain);
    t.Op("RequestNativeAd", &AdMobNativeAdvance::RequestNativeAd);
    t.Op("AdClicked", &AdMobNativeAdvance::AdClicked);
}
GW_REGISTER_COMPONENT(AdMobNativeAdvance)

std::string AdMobNativeAdvance::RequestedTemplate() const {
    // With TemplateId empty and the default numbers, this gives "12345678".
    return TemplateId.empty() ? std::to_string(NATIVE_AD_TEMPLATE_2) : TemplateId;
}

void AdMobNativeAdvance::Start() {
    Ads(engine()).Initialize(appId);
    // Cleared before the request, not after it, so that an ad delivered during the request would
    // not be lost.
    adLoaded = false;
    RequestNativeAd();
}

void AdMobNativeAdvance::RequestNativeAd() {
    // A repeated request replaces the loader but leaves the ad already stored in place until a new
    // one arrives.
    adLoader = Ads(engine()).CreateAdLoader(AdUnitId, RequestedTemplate());
    // The loader's events reach this panel only while it exists.
    Ref<AdMobNativeAdvance> self = refAs<AdMobNativeAdvance>();
    adLoader->OnCustomNativeTemplateAdLoaded.Add([self](std::shared_ptr<NativeTemplateAd> ad) {
        if (AdMobNativeAdvance* me = self.get()) me->HandleCustomNativeAdLoaded(std::move(ad));
    });
    adLoader->OnAdFailedToLoad.Add([self](std::string message) {
        if (AdMobNativeAdvance* me = self.get()) me->HandleNativeAdFailedToLoad(message);
    });
    // Comes after both handlers are attached, so no result can slip past them.
    adLoader->LoadAd(AdRequest{});
    engine().log().Write("Ad ID : " + adLoader->AdUnitId());
}

void AdMobNativeAdvance::HandleCustomNativeAdLoaded(std::shared_ptr<NativeTemplateAd> ad) {
    // If a second ad arrives before Update runs, it replaces the first, which is then never
    // displayed.
    customNativeTemplateAd = std::move(ad);
    adLoaded = true;
}

// Only logs: there is no retry, and an earlier ad stays usable.
void AdMobNativeAdvance::HandleNativeAdFailedToLoad(const std::string& message) {
    engine().log().Write("Ad Loader fail event received with message: " + message);
}

void AdMobNativeAdvance::Update() {
    // adLoaded makes the rest run once per ad; without it the picture and the log lines would be
    // repeated every frame.
    if (!adLoaded || !customNativeTemplateAd) return;
    const NativeTemplateAd& ad = *customNativeTemplateAd;
    mainImageTexture = ad.GetTexture("Image2");
    headline = ad.GetText("Headline");
    const std::string templateId = ad.GetCustomTemplateId();
    engine().log().Write("temlate id : " + templateId);
    for (const std::string& name : ad.GetAvailableAssetKeys()) engine().log().Write("available assets name : " + name);
    // Template ids arrive as text, so the configured numbers are compared in decimal form. An ad
    // of any other template leaves the image as it was, yet still counts as handled below.
    if (templateId == std::to_string(NATIVE_AD_TEMPLATE_1)) {
        if (RawImage* img = imgMain.get()) img->texture = mainImageTexture;
        engine().log().Write("template 1 displayed");
    } else if (templateId == std::to_string(NATIVE_AD_TEMPLATE_2)) {
        engine().log().Write("template 2 displayed");
        if (RawImage* img = imgMain.get()) img->texture = mainImageTexture;
    }
    adLoaded = false;
}

void AdMobNativeAdvance::AdClicked() {
    // A tap before the first ad has arrived is ignored.
    if (!customNativeTemplateAd) return;
    customNativeTemplateAd->PerformClick("MainImage");
    customNativeTemplateAd->RecordImpression();
    engine().log().Write("Clicking on native MainImage");
}

}  // namespace gw
