#pragma once
// The small values of the ad network's client: the kinds of ad, screen positions, sizes, rewards,
// the test unit identifiers, and the events that ad objects raise.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/enum_names.h"

namespace gw {

// What an ad object is, as requests and shows are reported ("banner", "house_interstitial", ...).
// A house interstitial is an interstitial with a unit of its own; the client keeps it apart only
// in what it reports and in a scripted fill.
enum class AdKind { Banner, Native, Interstitial, HouseInterstitial, Rewarded, NativeTemplate };
const char* AdKindName(AdKind kind);
bool AdKindFromName(const std::string& name, AdKind& out);
bool IsFullScreen(AdKind kind);

// Where a banner or native view sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A view's size in screen pixels; a full-width view spans the screen at the smart banner's height.
struct AdSize {
    int width = 320;
    int height = 50;
    bool fullWidth = false;
    static AdSize FullWidth() { return {0, 0, true}; }
};

// An ad request: the game sends no targeting and no test devices.
struct AdRequest {};

struct AdReward {
    double amount = 0;
    std::string type;
};

// The network's published test units, used instead of the configured ones in development builds.
namespace test_units {
inline constexpr const char* kBanner = "ca-app-pub-0000000000000000/0000000001";
inline constexpr const char* kInterstitial = "ca-app-pub-0000000000000000/0000000002";
inline constexpr const char* kRewarded = "ca-app-pub-0000000000000000/0000000003";
inline constexpr const char* kNative = "ca-app-pub-0000000000000000/0000000004";
}  // namespace test_units

// An event of an ad object. Every Add adds the handler once more, so a handler added twice runs
// twice per event, as the network's own client does.
template <class... Args>
class AdEvent {
public:
    void Add(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
    // Copies the list first: a handler may add handlers.
    void Raise(const Args&... args) const {
        auto handlers = handlers_;
        for (auto& h : handlers) h(args...);
    }
    size_t size() const { return handlers_.size(); }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};

}  // namespace gw

GW_ENUM_NAMES(gw::AdPosition, "Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center");
