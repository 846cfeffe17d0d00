#include "app/build_config.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/net/promotion_host.h"

namespace gw {

Result<BuildConfig> ReadBuildConfig(const std::string& dataRoot) {
    const std::string file = dataRoot + "/build.json";
    std::ifstream in(file);
    if (!in) return Error{"there is no scene to open: " + file + " is missing (or use --scene FILE)"};
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) return Error{file + ": not valid JSON"};
    BuildConfig config;
    const nlohmann::json* scenes = &json;
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it)
            if (it.key() != "scenes" && it.key() != "promo_host") return Error{file + ": unknown key '" + it.key() + "'"};
        if (!json.contains("scenes")) return Error{file + ": \"scenes\" must list the build's scene files"};
        scenes = &json["scenes"];
        if (json.contains("promo_host")) {
            const auto& h = json["promo_host"];
            if (!h.is_string() || !PromotionHost::IsValidHost(h.get<std::string>()))
                return Error{file + ": \"promo_host\" must be a host name or address with an optional port"};
            config.promoHost = h.get<std::string>();
        }
    }
    if (!scenes->is_array() || scenes->empty()) return Error{file + ": expected a non-empty JSON array of scene files"};
    for (const auto& entry : *scenes) {
        if (!entry.is_string()) return Error{file + ": every entry must be a scene file name"};
        const std::string rel = entry.get<std::string>();
        if (rel.empty() || rel.front() == '/' || rel.find("..") != std::string::npos)
            return Error{file + ": '" + rel + "' must be a path inside the data folder"};
        config.scenes.push_back(dataRoot + "/" + rel);
    }
    return config;
}

}  // namespace gw
