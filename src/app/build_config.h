#pragma once
// data/build.json: the game's scenes in build order and the build's configuration.
//
//   {"scenes": ["scenes/ads_boot.json", ...], "store": "google",
//    "ads": {"fill_rate": 0.9, "load_delay": 1.0}}
//
// A plain array of scene files is read as {"scenes": [...]} with every other value at its default.
// Other parts of the build read their own keys from `document`.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/result.h"
#include "platform/net/simulated_ad_client.h"

namespace gw {

class Engine;

struct BuildConfig {
    std::vector<std::string> scenes;  // paths under the data folder
    std::string store = "google";     // "google" or "amazon"
    SimulatedAdConfig ads;            // the simulated ad network's fill rate and load delay
    nlohmann::json document;          // the whole file
};

// Errors name the file and the bad value.
Result<BuildConfig> ReadBuildConfig(const std::string& dataRoot);
// The store, and the simulated ad network of the given configuration.
void ApplyBuildConfig(Engine& engine, const BuildConfig& config);

}  // namespace gw
