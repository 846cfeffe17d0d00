#pragma once
// Where the maker's promotion server is: build configuration (data/build.json, --promo-host,
// scenarios), "HOST" or "HOST:PORT". Feed addresses in level data are paths on that server
// ("/orvelstudioads/...") or whole URLs, which are used as they are.
#include <string>

#include "platform/core/engine_system.h"

namespace gw {

class PromotionHost : public EngineSystem {
public:
    static constexpr const char* kDefaultHost = "promo.test";
    std::string host = kDefaultHost;

    // "http://HOST/path" for a path; the icon feeds live on the www host of a domain name
    // ("http://www.HOST/path"), and on HOST itself when it is an IP address or localhost.
    std::string Resolve(const std::string& address, bool wwwHost = false) const;

    // A bare host name or address with an optional port, nothing else (no scheme, path, user).
    static bool IsValidHost(const std::string& host);
};

// True for a domain name (not an IP address, not localhost), port ignored.
bool IsDomainName(const std::string& host);

}  // namespace gw
