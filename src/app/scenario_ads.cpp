/*
 * Turns the "ads" and "store" keys of a scenario into a scripted ad client, then drives and
 * inspects that client while the scenario runs. Parsing only fills the ScenarioFile; ConfigureAds
 * later gives the parsed script to the engine. RunAdStep and ReadAdsValue look the client up
 * through Ads(engine), so ConfigureAds has to run before them. The readers return at the first bad
 * key with a message naming it, so a misspelled key fails the file instead of being ignored.
 */
#include "app/scenario_ads.h"

#include <nlohmann/json.hpp>

#include "app/scenario_file.h"
#include "platform/core/engine.h"
#include "platform/net/ad_network_system.h"
#include "platform/net/analytics.h"
#include "platform/net/scripted_ad_client.h"
#include "platform/services/app_services.h"

namespace gw {

namespace {

// Only the kinds named in `fill` are written; the others keep what `c` already held. Entries ahead
// of a bad one have been stored by the time the error returns, so a caller has to drop `c` on
// failure.
Status ReadFill(const Json& fill, ScriptedAdConfig& c) {
    if (!fill.is_object()) return Error{"\"ads\".\"fill\" must map ad kinds to true or false"};
    for (auto it = fill.begin(); it != fill.end(); ++it) {
        AdKind kind;
        // `kind` is uninitialised until this call fills it, so the result must be tested before it
        // is used as an index.
        if (!AdKindFromName(it.key(), kind))
            return Error{"\"ads\".\"fill\": unknown ad kind '" + it.key() +
                         "' (banner, native, interstitial, house_interstitial, rewarded, native_template)"};
        if (!it.value().is_boolean()) return Error{"\"ads\".\"fill\".\"" + it.key() + "\" must be true or false"};
        c.fill[kind] = it.value().get<bool>();
    }
    return {};
}

// A known key with a value of the wrong type matches no branch and ends in the last `else`, which
// is why that message says "bad or unknown".
Status ReadTemplate(const Json& t, ScriptedAdConfig::Template& out) {
    if (!t.is_object()) return Error{"\"ads\".\"native_template\" must be an object"};
    for (auto it = t.begin(); it != t.end(); ++it) {
        const std::string& k = it.key();
        const Json& v = it.value();
        // An integer id is stored as its decimal text, so 42 and "42" give the same templateId.
        if (k == "template" && (v.is_string() || v.is_number_integer()))
            out.templateId = v.is_string() ? v.get<std::string>() : std::to_string(v.get<long long>());
        else if (k == "image" && v.is_string()) out.image = Asset{v.get<std::string>()};
        else if (k == "headline" && v.is_string()) out.headline = v.get<std::string>();
        else if (k == "assets" && v.is_array()) {
            // The listed names replace earlier ones instead of adding to them; an empty array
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
            // The type test has to come first: get<double>() throws on a value that is not a
            // number.
            if (!v.is_number() || v.get<double>() < 0) return Error{"\"ads\".\"load_delay\" must be seconds >= 0"};
            c.loadDelay = v.get<double>();
        } else if (k == "fail_message") {
            if (!v.is_string()) return Error{"\"ads\".\"fail_message\" must be a string"};
            c.failMessage = v.get<std::string>();
        } else if (k == "reward") {
            // Both keys present and a size of exactly 2 together rule out any extra key.
            // `contains` goes before each lookup because [] on a const object must not be given a
            // missing key.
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

// Gives null when neither field is known, otherwise an object with just the known ones. With only
// a birth year of 1990 the result is {"birth_year":1990}, so asking for its gender is an error,
// not null.
Json AnalyticsUser(const Analytics& a) {
    if (!a.gender() && !a.birthYear()) return nullptr;
    Json user = Json::object();
    if (a.gender()) user["gender"] = AnalyticsGenderName(*a.gender());
    if (a.birthYear()) user["birth_year"] = *a.birthYear();
    return user;
}

}  // namespace

Status ReadAdsKeys(const Json& doc, ScenarioFile& f) {
    if (doc.contains("ads"))
        if (Status s = ReadAds(doc["ads"], f.ads); !s) return s;
    if (doc.contains("store")) {
        const Json& v = doc["store"];
        // A JSON value that is not a string equals neither literal, so numbers and null are
        // refused here too and the string read below cannot throw.
        if (v != "google" && v != "amazon") return Error{"\"store\" must be \"google\" or \"amazon\""};
        f.store = v.get<std::string>();
    }
    return {};
}

// Without a "store" key the engine keeps the store it already has.
void ConfigureAds(Engine& engine, const ScenarioFile& f) {
    UseAdClient(engine, std::make_shared<ScriptedAdClient>(f.ads));
    if (f.store) engine.System<AppServices>().store = *f.store;
}

// RunAdStep relies on this check: it takes whatever is not "close" as a click.
Status CheckAdStep(const Json& value) {
    if (value != "close" && value != "click") return Error{"\"ad\" must be \"close\" or \"click\""};
    return {};
}

// A client that reports nothing to close or tap makes the step a failed check, not a silent no-op.
StepOutcome RunAdStep(Engine& engine, const ScenarioStep& step) {
    AdClient& client = Ads(engine);
    if (step.value() == "close") {
        if (!client.CloseFullScreen()) return FailedCheck(step, "no full-screen ad is on screen to close");
    } else if (!client.Click()) {
        return FailedCheck(step, "no ad is on screen or delivered to tap");
    }
    return {};
}

namespace {

// Declared ahead for ReadAdsValue. It has three outcomes: nullopt when the namespace belongs to
// someone else, an Error for an unknown name in "ads" or "analytics", and otherwise the whole
// value.
std::optional<Result<Json>> ReadWhole(Engine& engine, const std::string& ns, const std::string& name);

}  // namespace

// `ads:requests.2`, `analytics:user.gender`: an entry of a list or a key of a record.
std::optional<Result<Json>> ReadAdsValue(Engine& engine, const std::string& ns, const std::string& path) {
    // The part before the first dot names the whole value and the rest walks into it. For
    // `requests.2` the list `requests` is read, then the entry at index 2, its third. Without a
    // dot, substr(0, npos) is the full path.
    const auto dot = path.find('.');
    auto whole = ReadWhole(engine, ns, path.substr(0, dot));
    if (!whole || !whole->ok() || dot == std::string::npos) return whole;
    Json v = whole->value();
    size_t from = dot + 1;
    // `<=` lets a trailing dot yield one last empty part. "requests." is then looked up with ''
    // and reported as an error instead of passing for "requests".
    while (from <= path.size()) {
        const auto next = path.find('.', from);
        const std::string part = path.substr(from, next == std::string::npos ? std::string::npos : next - from);
        // At most eight digits count as an index, so std::stoul cannot overflow. Longer digit
        // strings end in the "has no part" error.
        const bool index = !part.empty() && part.find_first_not_of("0123456789") == std::string::npos && part.size() < 9;
        // The child lives inside `v`, so it is copied out before `v` is overwritten. An index at
        // or past the end falls through to the error.
        if (v.is_array() && index && std::stoul(part) < v.size()) v = Json(v[std::stoul(part)]);
        else if (v.is_object() && v.contains(part)) v = Json(v[part]);
        else return Result<Json>(Error{"'" + ns + ":" + path + "' has no part '" + part + "'"});
        if (next == std::string::npos) break;
        from = next + 1;
    }
    return Result<Json>(v);
}

namespace {

std::optional<Result<Json>> ReadWhole(Engine& engine, const std::string& ns, const std::string& name) {
    if (ns == "analytics") {
        const Analytics& a = engine.System<Analytics>();
        if (name == "events") return Result<Json>(Json(a.events()));
        if (name == "user") return Result<Json>(AnalyticsUser(a));
        return Result<Json>(Error{"unknown global value 'analytics:" + name + "' (events, user)"});
    }
    // Null tells the caller that this namespace is not handled here, which is different from an
    // error about a bad name.
    if (ns != "ads") return std::nullopt;
    const AdClient& c = Ads(engine);
    Json v;
    if (name == "requests") v = c.requests();
    else if (name == "showing") v = c.showing();
    else if (name == "shown") v = c.shown();
    else if (name == "banner_visible") v = c.bannerVisible();
    else if (name == "native_visible") v = c.nativeVisible();
    else if (name == "clicks") v = c.clicks();
    else if (name == "impressions") v = c.impressions();
    else
        return Result<Json>(Error{"unknown global value 'ads:" + name +
                                  "' (requests, showing, shown, banner_visible, native_visible, clicks, impressions)"});
    return Result<Json>(v);
}

}  // namespace

}  // namespace gw
