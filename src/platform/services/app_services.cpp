/*
 * Converts platform names, filters and records URL requests, and draws random numbers from one
 * seeded generator, so the same seed and the same order of calls repeat the same results.
 */
#include "platform/services/app_services.h"

#include <algorithm>
#include <cctype>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace gw {

AppServices::AppServices(Engine& engine) : AppServices(engine.log()) {}

const char* PlatformKindName(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Android: return "android";
        case PlatformKind::IPhone: return "iphone";
        case PlatformKind::Desktop: return "desktop";
        case PlatformKind::Editor: return "editor";
    }
    return "android";
}

// Names match case-sensitively, with "ios" as a second name for IPhone. On failure `out` is left
// as it was.
bool PlatformKindFromName(const std::string& name, PlatformKind& out) {
    for (auto k : {PlatformKind::Android, PlatformKind::IPhone, PlatformKind::Desktop, PlatformKind::Editor})
        if (name == PlatformKindName(k)) {
            out = k;
            return true;
        }
    if (name == "ios") {
        out = PlatformKind::IPhone;
        return true;
    }
    return false;
}

bool AppServices::IsOpenableUrl(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    static const char* allowed[] = {"http", "https", "market", "itms-apps", "amzn"};
    bool ok = std::any_of(std::begin(allowed), std::end(allowed), [&](const char* s) { return scheme == s; });
    // Control characters never belong in a URL we hand on.
    ok = ok && std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    return ok;
}

// Refused URLs are recorded too. An accepted one returns true even when no handler is set.
bool AppServices::OpenURL(const std::string& url) {
    openedUrls_.push_back(url);
    if (!IsOpenableUrl(url)) {
        log_.Write("Refused to open URL: " + url);
        return false;
    }
    if (urlHandler) urlHandler(url);
    return true;
}

float AppServices::RandomRange(float min, float max) {
    if (max < min) std::swap(min, max);
    // The distribution leaves out its upper end, so the bound moves up one float step to let `max`
    // itself come up.
    return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1))(rng_);
}

// RandomRange(0, 3) gives 0, 1 or 2. An empty or reversed range returns `min` without advancing
// the generator, unlike the float version, which swaps the ends.
int AppServices::RandomRange(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(rng_);
}

float AppServices::RandomValue() { return RandomRange(0.0f, 1.0f); }

}  // namespace gw
