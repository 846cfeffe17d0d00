/*
 * Reads the scenario's "ads" and "store" keys into a ScenarioFile and later applies them to an
 * engine. The two halves meet only in that struct: ReadAdsKeys fills it without touching an
 * engine, and ConfigureAds builds the ad client from whatever it then holds. The readers stop at
 * the first bad key or value, and what they wrote before it stays written, so a struct from a
 * failed read is not meant for ConfigureAds.
 */
#include "app/scenario/ads.h"

#include <nlohmann/json.hpp>

#include "app/scenario/file.h"
#include "platform/core/engine.h"
#include "platform/net/ad_network_system.h"
#include "platform/net/scripted_ad_client.h"
#include "platform/services/app_services.h"

namespace gw {

namespace {

// Only the kinds named here are written; the others keep the answer `c` came with.
Status ReadFill(const Json& fill, ScriptedAdConfig& c) {
    if (!fill.is_object()) return Error{"\"ads\".\"fill\" must map ad kinds to true or false"};
    for (auto it = fill.begin(); it != fill.end(); ++it) {
        AdKind kind;
        if (!AdKindFromName(it.key(), kind))
            return Error{"\"ads\".\"fill\": unknown ad kind '" + it.key() +
                         "' (banner, native, interstitial, house_interstitial, rewarded, native_template)"};
        if (!it.value().is_boolean()) return Error{"\"ads\".\"fill\".\"" + it.key() + "\" must be true or false"};
        c.fill[kind] = it.value().get<bool>();
    }
    return {};
}

// A known key with a value of the wrong type fails its own branch and ends in the last else, so it
// gets the same error as an unknown key.
Status ReadTemplate(const Json& t, ScriptedAdConfig::Template& out) {
    if (!t.is_object()) return Error{"\"ads\".\"native_template\" must be an object"};
    for (auto it = t.begin(); it != t.end(); ++it) {
        const std::string& k = it.key();
        const Json& v = it.value();
        // A whole number is kept as its decimal text: 12 and "12" give the same templateId.
        if (k == "template" && (v.is_string() || v.is_number_integer()))
            out.templateId = v.is_string() ? v.get<std::string>() : std::to_string(v.get<long long>());
        else if (k == "image" && v.is_string()) out.image = Asset{v.get<std::string>()};
        else if (k == "headline" && v.is_string()) out.headline = v.get<std::string>();
        else if (k == "assets" && v.is_array()) {
            // The list replaces the one in `out` rather than adding to it, so an empty array
            // leaves no assets.
            out.assets.clear();
            for (auto& a : v) {
                if (!a.is_string()) return Error{"\"ads\".\"native_template\".\"assets\" must list asset names"};
                out.assets.push_back(a.get<std::string>());
            }
        } else {
            return Error{"\"ads\".\"native_template\": bad or unknown key '" + k + "'"};
        }
    }
    return {};
}

Status ReadAds(const Json& ads, ScriptedAdConfig& c) {
    if (!ads.is_object()) return Error{"\"ads\" must be an object"};
    for (auto it = ads.begin(); it != ads.end(); ++it) {
        const std::string& k = it.key();
        const Json& v = it.value();
        if (k == "fill") {
            if (Status s = ReadFill(v, c); !s) return s;
        } else if (k == "load_delay") {
            if (!v.is_number() || v.get<double>() < 0) return Error{"\"ads\".\"load_delay\" must be seconds >= 0"};
            c.loadDelay = v.get<double>();
        } else if (k == "fail_message") {
            if (!v.is_string()) return Error{"\"ads\".\"fail_message\" must be a string"};
            c.failMessage = v.get<std::string>();
        } else if (k == "reward") {
            // The contains tests come before the indexing because [] on a const Json needs the key
            // to exist. With both names present, a size other than 2 means an extra key.
            if (!v.is_object() || !v.contains("amount") || !v["amount"].is_number() || !v.contains("type") ||
                !v["type"].is_string() || v.size() != 2)
                return Error{"\"ads\".\"reward\" must be {\"amount\": number, \"type\": string}"};
            c.reward = {v["amount"].get<double>(), v["type"].get<std::string>()};
        } else if (k == "native_template") {
            if (Status s = ReadTemplate(v, c.nativeTemplate); !s) return s;
        } else {
            return Error{"\"ads\": unknown key '" + k + "'"};
        }
    }
    return {};
}

}  // namespace

Status ReadAdsKeys(const Json& doc, ScenarioFile& f) {
    if (doc.contains("ads"))
        if (Status s = ReadAds(doc["ads"], f.ads); !s) return s;
    if (doc.contains("store")) {
        const Json& v = doc["store"];
        // A value that is not a string compares unequal to both names, so the get below only meets
        // strings.
        if (v != "google" && v != "amazon") return Error{"\"store\" must be \"google\" or \"amazon\""};
        f.store = v.get<std::string>();
    }
    return {};
}

// The scripted client is installed even when the scenario has no "ads" key, then with the config's
// defaults. Without "store" the engine's own store setting stays.
void ConfigureAds(Engine& engine, const ScenarioFile& f) {
    UseAdClient(engine, std::make_shared<ScriptedAdClient>(f.ads));
    if (f.store) engine.System<AppServices>().store = *f.store;
}

}  // namespace gw
