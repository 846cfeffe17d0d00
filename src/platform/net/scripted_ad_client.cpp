/*
 * Answers ad loads from a fixed configuration instead of a network. The free builder at the end
 * assembles a template ad from plain values, so other ad clients can share it.
 */
#include "platform/net/scripted_ad_client.h"

namespace gw {

AdClient::LoadAnswer ScriptedAdClient::Answer(AdKind kind) {
    auto it = config_.fill.find(kind);
    // The end() test comes first: it lets an unlisted kind fill and keeps `it->second` from being
    // read without an entry.
    return {it == config_.fill.end() || it->second, config_.loadDelay, config_.failMessage};
}

std::shared_ptr<NativeTemplateAd> ScriptedAdClient::MakeTemplateAd(const AdLoader& loader) {
    const auto& t = config_.nativeTemplate;
    return MakeNativeTemplateAd(t.templateId.empty() ? loader.templateId() : t.templateId, t.assets, t.image, t.headline,
                                weak_from_this());
}

std::shared_ptr<NativeTemplateAd> MakeNativeTemplateAd(const std::string& templateId,
                                                       const std::vector<std::string>& assets, const Asset& image,
                                                       const std::string& headline, std::weak_ptr<AdClient> client) {
    std::map<std::string, Texture> images;
    std::map<std::string, std::string> texts;
    for (const std::string& name : assets) {
        // Three names such as "Image2", "Headline" and "MainImage" give one text and two images
        // with the same path.
        if (name == "Headline") texts[name] = headline;
        else images[name].path = image.path;
    }
    return std::make_shared<NativeTemplateAd>(templateId, assets, std::move(images), std::move(texts),
                                              std::move(client));
}

}  // namespace gw
