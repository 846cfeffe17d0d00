#pragma once
#include "platform/services/setting_option.h"
#include "platform/services/settings_store.h"

namespace gw {

// An integer put in the store for this run only (a command-line override; none when the value is
// negative): the player's own value goes back before the store is saved at the end, unless the
// player chose another meanwhile.
class RunOnlySetting {
public:
    RunOnlySetting(SettingsStore& store, const IntOption& option, int value)
        : store_(store), option_(option), value_(value), hadOwn_(store.HasKey(option.key)),
          own_(store.GetInt(option.key)) {
        if (value_ >= 0) option_.Write(store_, value_);
    }
    void Restore() {
        if (value_ < 0 || !store_.HasKey(option_.key) || store_.GetInt(option_.key) != value_) return;
        if (hadOwn_) store_.SetInt(option_.key, own_);
        else store_.DeleteKey(option_.key);
    }

private:
    SettingsStore& store_;
    const IntOption& option_;
    const int value_;
    const bool hadOwn_;
    const int own_;
};

}  // namespace gw
