#pragma once
// One player option kept in the settings store: its key, its default and the values it may hold.
// Each option is declared once, beside the system that uses it, and everything that reads or writes
// it (that system, the settings screen, the command line) goes through the declaration, so the key,
// the default and the range cannot drift apart:
//
//     inline constexpr int kFrameRateCaps[] = {30, 60, 0};
//     inline constexpr IntOption kFrameRateCapOption{"frameRateCap", 60, 0, 60, kFrameRateCaps};
//     const int cap = kFrameRateCapOption.Read(Settings(engine));
//
// A value a player's file holds but the option does not allow (an older build's, a hand edit, a
// key of the other type) never reaches a system: it reads as the default, or, for an option that
// clamps, as the nearest end of the range.
#include <span>
#include <string>

namespace gw {

class SettingsStore;

enum class OutOfRange { ReadsAsDefault, Clamps };

struct IntOption {
    const char* key;
    int defaultValue;
    int min;  // inclusive
    int max;  // inclusive
    // When not empty, the only values allowed (each within min..max), in the order a player steps through them.
    std::span<const int> choices = {};
    OutOfRange outOfRange = OutOfRange::ReadsAsDefault;

    bool Allows(int value) const;
    // The stored value when allowed; a missing key reads as the default.
    int Read(const SettingsStore& store) const;
    // In memory until the store's Save.
    void Write(SettingsStore& store, int value) const;
};

struct StringOption {
    const char* key;
    const char* defaultValue;
    std::span<const char* const> choices;  // the only values allowed

    bool Allows(const std::string& value) const;
    std::string Read(const SettingsStore& store) const;
    void Write(SettingsStore& store, const std::string& value) const;
};

}  // namespace gw
