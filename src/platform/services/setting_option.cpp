/*
 * Stands between typed options and the store: Read passes a stored value through Allows before the
 * caller sees it, while Write stores what it is given without that check.
 */
#include "platform/services/setting_option.h"

#include <algorithm>

#include "platform/services/settings_store.h"

namespace gw {

bool IntOption::Allows(int value) const {
    if (value < min || value > max) return false;
    return choices.empty() || std::find(choices.begin(), choices.end(), value) != choices.end();
}

int IntOption::Read(const SettingsStore& store) const {
    // A key holding a string reads as the default through GetInt.
    const int value = store.GetInt(key, defaultValue);
    if (Allows(value)) return value;
    // With a range of 0 to 60, a stored 75 reads as 60 and -5 as 0. An option with choices takes
    // its default instead.
    if (outOfRange == OutOfRange::Clamps && choices.empty()) return std::clamp(value, min, max);
    return defaultValue;
}

void IntOption::Write(SettingsStore& store, int value) const { store.SetInt(key, value); }

bool StringOption::Allows(const std::string& value) const {
    return std::find(choices.begin(), choices.end(), value) != choices.end();
}

std::string StringOption::Read(const SettingsStore& store) const {
    std::string value = store.GetString(key, defaultValue);
    return Allows(value) ? value : defaultValue;
}

void StringOption::Write(SettingsStore& store, const std::string& value) const { store.SetString(key, value); }

}  // namespace gw
