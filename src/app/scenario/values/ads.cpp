// ads:* (what the scripted ad network was asked and showed) and analytics:* (events and user
// properties sent). A dotted suffix takes an entry of a list or a key of a record:
// `ads:requests.2`, `analytics:user.gender`.
#include <nlohmann/json.hpp>

#include "app/scenario/value_namespaces.h"
#include "platform/core/engine.h"
#include "platform/net/ad_network_system.h"
#include "platform/net/analytics.h"

namespace gw {

namespace {

// Null when neither property is set; otherwise the record holds only those that are, so
// `user.gender` is a missing part, not null, while the gender is unset.
Json AnalyticsUser(const Analytics& a) {
    if (!a.gender() && !a.birthYear()) return nullptr;
    Json user = Json::object();
    if (a.gender()) user["gender"] = AnalyticsGenderName(*a.gender());
    if (a.birthYear()) user["birth_year"] = *a.birthYear();
    return user;
}

// `name` is the path up to its first dot; ReadPart handles the rest. A new value must be added to
// the list in the error text too.
Result<Json> WholeAnalyticsValue(Engine& engine, const std::string& name) {
    const Analytics& a = engine.System<Analytics>();
    if (name == "events") return Json(a.events());
    if (name == "user") return AnalyticsUser(a);
    return UnknownGlobalValue("analytics", name, "events, user");
}

// Matches whole names only, like WholeAnalyticsValue, and builds the JSON afresh from the client's
// present state at each read.
Result<Json> WholeAdsValue(Engine& engine, const std::string& name) {
    const AdClient& c = Ads(engine);
    if (name == "requests") return Json(c.requests());
    if (name == "showing") return Json(c.showing());
    if (name == "shown") return Json(c.shown());
    if (name == "banner_visible") return Json(c.bannerVisible());
    if (name == "native_visible") return Json(c.nativeVisible());
    if (name == "clicks") return Json(c.clicks());
    if (name == "impressions") return Json(c.impressions());
    return UnknownGlobalValue("ads", name, "requests, showing, shown, banner_visible, native_visible, clicks, impressions");
}

using WholeValue = Result<Json> (*)(Engine&, const std::string&);

// For "requests.2", `whole` is asked for "requests", then the loop takes "2" and returns the third
// entry. Deeper suffixes repeat the loop, each part applied to the value the last one gave.
Result<Json> ReadPart(Engine& engine, const std::string& ns, WholeValue whole, const std::string& path) {
    const auto dot = path.find('.');
    auto read = whole(engine, path.substr(0, dot));
    // Without a dot, substr above took the whole path, so the value is returned as it is. An
    // unknown name also ends here, before any suffix is looked at.
    if (!read.ok() || dot == std::string::npos) return read;
    Json v = read.value();
    size_t from = dot + 1;
    // The bound includes size() so that a trailing dot, as in "requests.", is looked up as an
    // empty part instead of being ignored.
    while (from <= path.size()) {
        const auto next = path.find('.', from);
        const std::string part = path.substr(from, next == std::string::npos ? std::string::npos : next - from);
        // At most eight digits count as an index, which keeps stoul from overflowing; a longer
        // number on a list is reported as a missing part.
        const bool index = !part.empty() && part.find_first_not_of("0123456789") == std::string::npos && part.size() < 9;
        // The element is copied out before the assignment, since it lives inside the `v` being
        // replaced.
        if (v.is_array() && index && std::stoul(part) < v.size()) v = Json(v[std::stoul(part)]);
        else if (v.is_object() && v.contains(part)) v = Json(v[part]);
        else return Error{"'" + ns + ":" + path + "' has no part '" + part + "'"};
        if (next == std::string::npos) break;
        from = next + 1;
    }
    return v;
}

Result<Json> ReadAdsValue(Engine& engine, const std::string& path) { return ReadPart(engine, "ads", WholeAdsValue, path); }

Result<Json> ReadAnalyticsValue(Engine& engine, const std::string& path) {
    return ReadPart(engine, "analytics", WholeAnalyticsValue, path);
}

}  // namespace

extern const ValueNamespace kAdsValues{"ads", ReadAdsValue};
extern const ValueNamespace kAnalyticsValues{"analytics", ReadAnalyticsValue};

}  // namespace gw
