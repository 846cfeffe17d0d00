#pragma once
// The simulated ad network, the game's default: each load fills with a probability after a delay,
// and a rewarded video counts down before it grants its reward and offers its close button.
#include <random>

#include "platform/net/ad_client.h"

namespace gw {

struct SimulatedAdConfig {
    double fillRate = 1;    // [0, 1]
    double loadDelay = 1;   // unscaled seconds
    uint32_t seed = 20261;  // the fill draws repeat from run to run
};

class SimulatedAdClient : public AdClient {
public:
    static constexpr double kRewardedSeconds = 5;
    static constexpr const char* kTemplateImage = "textures/ads/native_template.png";

    explicit SimulatedAdClient(SimulatedAdConfig config = {});
    const SimulatedAdConfig& config() const { return config_; }
    // Whole seconds left before the top rewarded video grants its reward (0 once granted).
    int rewardCountdown() const;

protected:
    LoadAnswer Answer(AdKind kind) override;
    std::shared_ptr<NativeTemplateAd> MakeTemplateAd(const AdLoader& loader) override;
    AdReward Reward() const override { return {1, "coins"}; }
    void Tick() override;

private:
    SimulatedAdConfig config_;
    std::mt19937 rng_;
};

}  // namespace gw
