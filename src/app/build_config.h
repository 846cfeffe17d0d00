#pragma once
// data/build.json: the game's scenes in build order, and the build's configuration beside them.
// Either a plain array of scene files, or
//   {"scenes": ["scenes/consent.json", ...], "promo_host": "promo.example.com", "store": "google",
//    "ads": {"fill_rate": 0.9, "load_delay": 1.0}}
// Scene files are paths inside the data folder; every other key has its default when absent.
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "platform/net/simulated_ad_client.h"

namespace gw {

class Engine;

struct BuildConfig {
    std::vector<std::string> scenes;  // full paths (dataRoot + "/" + entry)
    std::string promoHost;            // empty: the default host
    std::string store = "google";     // the store the build targets: "google" or "amazon"
    SimulatedAdConfig ads;            // the simulated ad network's fill rate and load delay
};

Result<BuildConfig> ReadBuildConfig(const std::string& dataRoot);
// The store, and the simulated ad network of the given configuration.
void ApplyBuildConfig(Engine& engine, const BuildConfig& config);

}  // namespace gw
