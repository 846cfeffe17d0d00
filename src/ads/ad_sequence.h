/*
 * Keeps the configured networks together with the running state of one sequence, and gives the ad
 * enums their printable names. The code that walks the list reads and writes the position through
 * Count and SetCount.
 */
#pragma once
// An ad sequence: a cyclic list of ad networks, one shown per request, with two fall-backs.
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/net/ad_types.h"

namespace gw {

template <class T>
class TypeBuilder;

// The values index the name table at the end of the file, so a new network needs a name at the
// same position.
enum class AdNetwork { EMPTY = 0, ADMOBINTERSTITIAL = 1, ADMOBHOUSEINTERSTITIAL = 2, ORVELINTERSTITIAL = 3, ADMOBREWARDEDVIDEO = 4 };
enum class BannerSize { Banner = 0, MediumRectangle = 1, IABBanner = 2, Leaderboard = 3, SmartBanner = 4 };
enum class NativeSize { Small = 0, Medium = 1, Large = 2 };
enum class AndroidStore { Google = 0, Amazon = 1 };

const char* AdNetworkName(AdNetwork n);

struct AdSequence {
    std::vector<AdNetwork> adSequence;
    AdNetwork failOver = AdNetwork::EMPTY;
    AdNetwork failOver2 = AdNetwork::EMPTY;
    bool skipFirst = true;

    int Count() const { return count; }
    // Stored without a range check; wrapping is left to the caller.
    void SetCount(int c) { count = c; }
    // True exactly once.
    bool IsFirst() {
        bool first = isFirst;
        isFirst = false;
        return first;
    }

    static void Register(TypeBuilder<AdSequence>& t);

private:
    int count = 0;
    bool isFirst = true;
};

}  // namespace gw

// Names follow the enumerators' order from 0: value 3 gives "ORVELINTERSTITIAL".
GW_ENUM_NAMES(gw::AdNetwork, "EMPTY", "ADMOBINTERSTITIAL", "ADMOBHOUSEINTERSTITIAL", "ORVELINTERSTITIAL", "ADMOBREWARDEDVIDEO");
GW_ENUM_NAMES(gw::BannerSize, "Banner", "MediumRectangle", "IABBanner", "Leaderboard", "SmartBanner");
GW_ENUM_NAMES(gw::NativeSize, "Small", "Medium", "Large");
GW_ENUM_NAMES(gw::AndroidStore, "Google", "Amazon");
