/*
 * Checks how Preferences records and the engine's settings store work together: a record takes its
 * values from the store when Instance makes it, and its setters write back. Instance takes no
 * engine, so each test creates its Engine first and keeps it alive while it uses a record.
 */
#include "flow/preferences.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/services/settings_store.h"
#include "platform/services/settings.h"

namespace gw {
namespace {

// The pointer to a member function lets one loop go through all getters and name the key that
// failed.
struct Key {
    const char* name;
    int defaultValue;
    int (Preferences::*get)() const;
};

const Key kKeys[] = {
    {"level", 1, &Preferences::Level},          {"levelUnlock", 1, &Preferences::LevelUnlock},
    {"score", 0, &Preferences::Score},          {"rateUs", 1, &Preferences::RateUs},
    {"control", 1, &Preferences::Control},      {"swordSelected", 1, &Preferences::SwordSelected},
    {"sword1Unlock", 0, &Preferences::Sword1Unlock}, {"sword2Unlock", 0, &Preferences::Sword2Unlock},
};

TEST(Preferences, EmptyStoreGivesDefaults) {
    Engine engine;
    auto p = Preferences::Instance();
    for (const Key& k : kKeys) EXPECT_EQ(((*p).*k.get)(), k.defaultValue) << k.name;
    // Reading defaults must not store them.
    EXPECT_TRUE(Settings(engine).Keys().empty());
}

// A setter writes the whole record: level becomes 3 and the other seven keys appear with their
// defaults.
TEST(Preferences, OneSetterSavesAllEightKeys) {
    Engine engine;
    Preferences::Instance()->SetLevel(3);
    EXPECT_EQ(Settings(engine).Keys().size(), 8u);
    for (const Key& k : kKeys) {
        ASSERT_TRUE(Settings(engine).HasKey(k.name)) << k.name;
        // -99 is no key's default, so a value that cannot be read would show.
        EXPECT_EQ(Settings(engine).GetInt(k.name, -99), std::string(k.name) == "level" ? 3 : k.defaultValue) << k.name;
    }
}

TEST(Preferences, EveryReadIsFreshFromTheStore) {
    Engine engine;
    auto first = Preferences::Instance();
    auto second = Preferences::Instance();
    second->SetLevelUnlock(5);
    EXPECT_EQ(first->LevelUnlock(), 1);  // an older record keeps what it loaded
    EXPECT_EQ(Preferences::Instance()->LevelUnlock(), 5);
    // A value written to the store directly is seen by the next record too.
    Settings(engine).SetInt("level", 7);
    EXPECT_EQ(Preferences::Instance()->Level(), 7);
}

TEST(Preferences, ResetErasesTheWholeStore) {
    Engine engine;
    // This key is not one of the record's eight, so it shows that Reset clears more than its own.
    Settings(engine).SetInt("PolicyAgreed", 1);
    auto p = Preferences::Instance();
    p->SetLevel(4);
    p->Reset();
    EXPECT_TRUE(Settings(engine).Keys().empty());
    EXPECT_EQ(p->Level(), 1);
    EXPECT_EQ(Preferences::Instance()->Level(), 1);
}

TEST(Preferences, SavedProgressSurvivesReopeningTheFile) {
    auto dir = std::filesystem::temp_directory_path() / ("gw_prefs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "settings.db").string();
    {
        // The first engine is gone before the second opens the file, so the 6 read there must come
        // from disk.
        Engine engine;
        UseSettings(engine, SettingsStore::Open(path, engine.log()));
        Preferences::Instance()->SetLevelUnlock(6);
    }
    {
        Engine engine;
        UseSettings(engine, SettingsStore::Open(path, engine.log()));
        EXPECT_EQ(Preferences::Instance()->LevelUnlock(), 6);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gw
