#include "app/build_config.h"

#include <fstream>

#include "platform/core/engine.h"
#include "platform/net/ad_network_system.h"
#include "platform/services/app_services.h"

namespace gw {

namespace {

Status ReadScenes(const nlohmann::json& list, const std::string& dataRoot, BuildConfig& c) {
    if (!list.is_array() || list.empty()) return Error{"expected a non-empty JSON array of scene files"};
    for (const auto& entry : list) {
        if (!entry.is_string()) return Error{"every entry must be a scene file name"};
        const std::string rel = entry.get<std::string>();
        if (rel.empty() || rel.front() == '/' || rel.find("..") != std::string::npos)
            return Error{"'" + rel + "' must be a path inside the data folder"};
        c.scenes.push_back(dataRoot + "/" + rel);
    }
    return {};
}

Status ReadAds(const nlohmann::json& ads, BuildConfig& c) {
    if (!ads.is_object()) return Error{"\"ads\" must be {\"fill_rate\": 0..1, \"load_delay\": seconds}"};
    if (ads.contains("fill_rate")) {
        const auto& v = ads["fill_rate"];
        if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1)
            return Error{"\"ads\".\"fill_rate\" must be a number in [0, 1]"};
        c.ads.fillRate = v.get<double>();
    }
    if (ads.contains("load_delay")) {
        const auto& v = ads["load_delay"];
        if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 600)
            return Error{"\"ads\".\"load_delay\" must be seconds in [0, 600]"};
        c.ads.loadDelay = v.get<double>();
    }
    return {};
}

}  // namespace

Result<BuildConfig> ReadBuildConfig(const std::string& dataRoot) {
    const std::string file = dataRoot + "/build.json";
    std::ifstream in(file);
    if (!in) return Error{"there is no scene to open: " + file + " is missing (or use --scene FILE)"};
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) return Error{file + ": not valid JSON"};
    BuildConfig c;
    c.document = json;
    Status s;
    if (json.is_array()) {
        s = ReadScenes(json, dataRoot, c);
    } else if (json.is_object()) {
        s = ReadScenes(json.contains("scenes") ? json["scenes"] : nlohmann::json(), dataRoot, c);
        if (s && json.contains("store")) {
            const auto& v = json["store"];
            if (v != "google" && v != "amazon") s = Error{"\"store\" must be \"google\" or \"amazon\""};
            else c.store = v.get<std::string>();
        }
        if (s && json.contains("ads")) s = ReadAds(json["ads"], c);
    } else {
        s = Error{"expected {\"scenes\": [...], ...} or an array of scene files"};
    }
    if (!s) return Error{file + ": " + s.error()};
    return c;
}

void ApplyBuildConfig(Engine& engine, const BuildConfig& config) {
    engine.System<AppServices>().store = config.store;
    UseAdClient(engine, std::make_shared<SimulatedAdClient>(config.ads));
}

}  // namespace gw
