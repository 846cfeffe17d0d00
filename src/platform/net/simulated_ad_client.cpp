/*
 * Decides ad loads by seeded random draws and times rewarded videos by the clock. Tick grants the
 * reward once the time is up, and rewardCountdown derives the remaining seconds from the same
 * shownAt.
 */
#include "platform/net/simulated_ad_client.h"

#include <algorithm>
#include <cmath>

#include "platform/net/scripted_ad_client.h"

namespace gw {

SimulatedAdClient::SimulatedAdClient(SimulatedAdConfig config) : config_(config), rng_(config.seed) {
    config_.fillRate = std::clamp(config_.fillRate, 0.0, 1.0);
    config_.loadDelay = std::max(0.0, config_.loadDelay);
}

AdClient::LoadAnswer SimulatedAdClient::Answer(AdKind) {
    // Each load takes its draw from the one generator, whatever its kind, so the order of loads
    // decides which ones fill.
    bool fill = std::uniform_real_distribution<double>(0, 1)(rng_) < config_.fillRate;
    return {fill, config_.loadDelay, "No fill"};
}

std::shared_ptr<NativeTemplateAd> SimulatedAdClient::MakeTemplateAd(const AdLoader& loader) {
    return MakeNativeTemplateAd(loader.templateId(), {"Image2", "Headline", "MainImage"}, Asset{kTemplateImage},
                                "Build more: the next site is waiting", weak_from_this());
}

void SimulatedAdClient::Tick() {
    for (FullScreenAd& ad : fullScreenAds())
        if (ad.ad->kind() == AdKind::Rewarded && now() - ad.shownAt >= kRewardedSeconds) GrantReward(ad);
}

int SimulatedAdClient::rewardCountdown() const {
    if (fullScreen().empty()) return 0;
    const FullScreenAd& top = fullScreen().back();
    if (top.ad->kind() != AdKind::Rewarded || top.rewardGranted) return 0;
    // After 3.2 of 5 seconds, 1.8 remain and 2 is returned. The floor of 1 covers the gap between
    // time running out and the grant.
    return std::max(1, static_cast<int>(std::ceil(kRewardedSeconds - (now() - top.shownAt))));
}

}  // namespace gw
