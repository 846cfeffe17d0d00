#pragma once
// The player's saved progress: eight integer keys of the settings store. Every read of Instance()
// yields a record freshly loaded from the store; every setter saves at once.
#include <memory>

namespace gw {

class SettingsStore;

class Preferences {
public:
    // A new record loaded from the settings store of the engine being stepped.
    static std::shared_ptr<Preferences> Instance();

    explicit Preferences(SettingsStore* store) : store_(store) {}

    void Load();
    void Save();
    void Reset();

    int Level() const { return _level; }
    int LevelUnlock() const { return _levelUnlock; }
    int Score() const { return _score; }
    int RateUs() const { return _rateUs; }
    int SwordSelected() const { return _SwordSelected; }
    int Sword1Unlock() const { return _Sword1Unlock; }
    int Sword2Unlock() const { return _Sword2Unlock; }
    int Control() const { return _control; }

    void SetLevel(int v) { _level = v; Save(); }
    void SetLevelUnlock(int v) { _levelUnlock = v; Save(); }
    void SetScore(int v) { _score = v; Save(); }
    void SetRateUs(int v) { _rateUs = v; Save(); }
    void SetSwordSelected(int v) { _SwordSelected = v; Save(); }
    void SetSword1Unlock(int v) { _Sword1Unlock = v; Save(); }
    void SetSword2Unlock(int v) { _Sword2Unlock = v; Save(); }
    void SetControl(int v) { _control = v; Save(); }

private:
    void Commit();

    // The last record handed out; kept shared so that earlier records stay valid for their holders.
    static std::shared_ptr<Preferences> _instance;

    SettingsStore* store_;
    int _level = 1;
    int _levelUnlock = 1;
    int _score = 0;
    int _rateUs = 1;
    int _SwordSelected = 1;
    int _Sword1Unlock = 0;
    int _Sword2Unlock = 0;
    int _control = 1;
};

}  // namespace gw
