#pragma once
// The scripted ad network of scenarios and tests: every load of a kind fills or fails as told,
// after a fixed delay; full-screen ads stay on screen until closed from outside.
#include <map>
#include <string>
#include <vector>

#include "platform/net/ad_client.h"

namespace gw {

struct ScriptedAdConfig {
    std::map<AdKind, bool> fill;  // a kind not named fills
    double loadDelay = 0;         // unscaled seconds; 0: the answer comes in the next frame
    std::string failMessage = "No fill";
    AdReward reward{10, "coins"};
    // The custom-template ad that every filled loader gets. An empty template id answers with the
    // template the loader asked for.
    struct Template {
        std::string templateId;
        std::vector<std::string> assets{"Image2", "Headline", "MainImage"};
        Asset image;
        std::string headline = "Scripted headline";
    } nativeTemplate;
};

class ScriptedAdClient : public AdClient {
public:
    explicit ScriptedAdClient(ScriptedAdConfig config = {}) : config_(std::move(config)) {}
    ScriptedAdConfig& config() { return config_; }

protected:
    LoadAnswer Answer(AdKind kind) override;
    std::shared_ptr<NativeTemplateAd> MakeTemplateAd(const AdLoader& loader) override;
    AdReward Reward() const override { return config_.reward; }

private:
    ScriptedAdConfig config_;
};

// A custom-template ad with the picture on every image asset ("Image2", "MainImage") and the
// headline on "Headline", among `assets`.
std::shared_ptr<NativeTemplateAd> MakeNativeTemplateAd(const std::string& templateId,
                                                       const std::vector<std::string>& assets, const Asset& image,
                                                       const std::string& headline, std::weak_ptr<AdClient> client);

}  // namespace gw
