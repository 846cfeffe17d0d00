/*
 * Copies the player's progress between the settings store and records in memory. Instance builds a
 * new record on each call, so one handed out earlier does not see later changes. Save writes all
 * eight values, so a setter called on an older record also writes that record's other seven.
 */
#include "flow/preferences.h"

#include "platform/core/engine.h"
#include "platform/services/settings_store.h"
#include "platform/services/settings.h"

namespace gw {

std::shared_ptr<Preferences> Preferences::_instance;

std::shared_ptr<Preferences> Preferences::Instance() {
    // Without a current engine the record has no store: it keeps the member defaults, and Load and
    // Save return at once.
    Engine* e = Engine::Current();
    auto record = std::make_shared<Preferences>(e ? &Settings(*e) : nullptr);
    record->Load();
    _instance = record;
    return record;
}

void Preferences::Load() {
    if (!store_) return;
    // These fallbacks equal the member initialisers, so an empty store and a missing one give the
    // same record.
    _level = store_->GetInt("level", 1);
    _levelUnlock = store_->GetInt("levelUnlock", 1);
    _score = store_->GetInt("score", 0);
    _rateUs = store_->GetInt("rateUs", 1);
    _control = store_->GetInt("control", 1);
    _SwordSelected = store_->GetInt("swordSelected", 1);
    _Sword1Unlock = store_->GetInt("sword1Unlock", 0);
    _Sword2Unlock = store_->GetInt("sword2Unlock", 0);
}

void Preferences::Save() {
    if (!store_) return;
    store_->SetInt("level", _level);
    store_->SetInt("levelUnlock", _levelUnlock);
    store_->SetInt("score", _score);
    store_->SetInt("rateUs", _rateUs);
    store_->SetInt("control", _control);
    store_->SetInt("swordSelected", _SwordSelected);
    store_->SetInt("sword1Unlock", _Sword1Unlock);
    store_->SetInt("sword2Unlock", _Sword2Unlock);
    Commit();
}

void Preferences::Commit() {
    // A failed write keeps the changes pending in the store; say so rather than lose them quietly.
    Status s = store_->Save();
    if (!s)
        if (Engine* e = Engine::Current()) e->log().Write("Progress could not be saved: " + s.error());
}

// The replacement record takes over the same store pointer, so later setters still save.
void Preferences::Reset() {
    if (store_) {
        store_->DeleteAll();
        Commit();
    }
    *this = Preferences(store_);
    Load();
}

}  // namespace gw
