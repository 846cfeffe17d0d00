/*
 * Reads build.json from the data folder into a BuildConfig and gives its store and ad settings to
 * an engine. ReadBuildConfig stops at the first bad key or value with an error, so a caller gets a
 * whole configuration or none. ApplyBuildConfig does not use the scenes or the promotion host; the
 * caller has to pass those on.
 */
#include "app/build_config.h"

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/file_read.h"
#include "platform/net/ad_network_system.h"
#include "platform/net/promotion_host.h"
#include "platform/services/app_services.h"

namespace gw {

namespace {

// Fills c.ads from the "ads" object. An absent key leaves its default in place, and a misspelt one
// is an error, so it cannot pass unnoticed as a default. The limits belong to the ranges: a
// fill_rate of 1 is accepted, 1.2 is not.
Status ReadAds(const nlohmann::json& ads, BuildConfig& c) {
    if (!ads.is_object()) return Error{"\"ads\" must be {\"fill_rate\": 0..1, \"load_delay\": seconds}"};
    for (auto it = ads.begin(); it != ads.end(); ++it) {
        const auto& v = it.value();
        if (it.key() == "fill_rate") {
            if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1)
                return Error{"\"ads\".\"fill_rate\" must be a number in [0, 1]"};
            c.ads.fillRate = v.get<double>();
        } else if (it.key() == "load_delay") {
            if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 600)
                return Error{"\"ads\".\"load_delay\" must be seconds in [0, 600]"};
            c.ads.loadDelay = v.get<double>();
        } else {
            return Error{"\"ads\": unknown key '" + it.key() + "'"};
        }
    }
    return {};
}

}  // namespace

Result<BuildConfig> ReadBuildConfig(const std::string& dataRoot) {
    const std::string file = dataRoot + "/build.json";
    auto text = ReadRegularFile(file);
    if (!text.ok()) return Error{"there is no scene to open: " + file + " " + text.error() + " (or use --scene FILE)"};
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) return Error{file + ": not valid JSON"};
    BuildConfig config;
    // The list of scenes in either form: the whole document, or its "scenes" member once an object
    // is seen. It points into json, which must stay alive and unchanged while the list is read.
    const nlohmann::json* scenes = &json;
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it)
            if (it.key() != "scenes" && it.key() != "promo_host" && it.key() != "store" && it.key() != "ads")
                return Error{file + ": unknown key '" + it.key() + "'"};
        if (!json.contains("scenes")) return Error{file + ": \"scenes\" must list the build's scene files"};
        scenes = &json["scenes"];
        if (json.contains("promo_host")) {
            const auto& h = json["promo_host"];
            if (!h.is_string() || !PromotionHost::IsValidHost(h.get<std::string>()))
                return Error{file + ": \"promo_host\" must be a host name or address with an optional port"};
            config.promoHost = h.get<std::string>();
        }
        if (json.contains("store")) {
            const auto& s = json["store"];
            if (s != "google" && s != "amazon") return Error{file + ": \"store\" must be \"google\" or \"amazon\""};
            config.store = s.get<std::string>();
        }
        if (json.contains("ads"))
            if (Status s = ReadAds(json["ads"], config); !s) return Error{file + ": " + s.error()};
    }
    // A document that is neither an array nor an object, such as a bare number, also ends here,
    // because scenes still points at it.
    if (!scenes->is_array() || scenes->empty()) return Error{file + ": expected a non-empty JSON array of scene files"};
    for (const auto& entry : *scenes) {
        if (!entry.is_string()) return Error{file + ": every entry must be a scene file name"};
        const std::string rel = entry.get<std::string>();
        // The search for ".." looks at the text, not at path segments, so "scenes/a..b.json" is
        // refused as well as "../a.json".
        if (rel.empty() || rel.front() == '/' || rel.find("..") != std::string::npos)
            return Error{file + ": '" + rel + "' must be a path inside the data folder"};
        config.scenes.push_back(dataRoot + "/" + rel);
    }
    return config;
}

void ApplyBuildConfig(Engine& engine, const BuildConfig& config) {
    engine.System<AppServices>().store = config.store;
    UseAdClient(engine, std::make_shared<SimulatedAdClient>(config.ads));
}

}  // namespace gw
