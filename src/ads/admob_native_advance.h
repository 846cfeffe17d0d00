#pragma once
// A native ad panel: requests one custom-template native ad when it starts, shows its picture in a
// raw image in the frame after it arrives, and reports a tap on the panel as a click.
#include <memory>
#include <string>

#include "platform/ui/texture.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class RawImage;
class AdLoader;
class NativeTemplateAd;

class AdMobNativeAdvance : public Component {
public:
    // Account configuration.
    int NATIVE_AD_TEMPLATE_1 = 11835212;
    int NATIVE_AD_TEMPLATE_2 = 12345678;
    std::string AdUnitId = "/6499/example/native";
    // The requested template; empty means NATIVE_AD_TEMPLATE_2 written in decimal.
    std::string TemplateId;
    std::string appId = "ca-app-pub-0000000000000000~0000000000";
    // Level data.
    Ref<RawImage> imgMain;

    void RequestNativeAd();
    void AdClicked();
    void HandleCustomNativeAdLoaded(std::shared_ptr<NativeTemplateAd> ad);
    void HandleNativeAdFailedToLoad(const std::string& message);

    void Start() override;
    void Update() override;
    static void Register(TypeBuilder<AdMobNativeAdvance>& t);

private:
    std::string RequestedTemplate() const;

    bool adLoaded = false;
    std::shared_ptr<NativeTemplateAd> customNativeTemplateAd;
    std::shared_ptr<AdLoader> adLoader;
    Texture mainImageTexture;
    std::string headline;
};

}  // namespace gw
