#pragma once
// data/build.json: the game's scenes in build order, and the build's configuration beside them.
// Either a plain array of scene files, or
//   {"scenes": ["scenes/level.json", ...], "promo_host": "promo.example.com"}
// Scene files are paths inside the data folder.
#include <string>
#include <vector>

#include "platform/core/result.h"

namespace gw {

struct BuildConfig {
    std::vector<std::string> scenes;  // full paths (dataRoot + "/" + entry)
    std::string promoHost;            // empty: the default host
};

Result<BuildConfig> ReadBuildConfig(const std::string& dataRoot);

}  // namespace gw
