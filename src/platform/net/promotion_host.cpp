/*
 * Builds feed addresses from a configured host and judges hosts by their spelling alone, with no
 * name lookup.
 */
#include "platform/net/promotion_host.h"

#include <algorithm>
#include <cctype>

namespace gw {

namespace {

std::string WithoutPort(const std::string& host) {
    // A missing closing bracket makes find return npos, and npos + 1 wraps to 0, so the result is
    // an empty string, which IsDomainName turns down.
    if (!host.empty() && host.front() == '[') return host.substr(0, host.find(']') + 1);  // [IPv6]:port
    return host.substr(0, host.find(':'));
}

}  // namespace

bool IsDomainName(const std::string& host) {
    std::string name = WithoutPort(host);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name.empty() || name == "localhost" || name.front() == '[') return false;
    bool ipv4 = std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c) || c == '.'; });
    return !ipv4;
}

bool PromotionHost::IsValidHost(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    return std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    });
}

std::string PromotionHost::Resolve(const std::string& address, bool wwwHost) const {
    if (address.empty() || address.front() != '/') return address;
    std::string h = host;
    if (wwwHost && IsDomainName(h) && h.rfind("www.", 0) != 0) h = "www." + h;
    return "http://" + h + address;
}

}  // namespace gw
