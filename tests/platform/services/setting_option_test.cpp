/*
 * Checks that a declared setting guards what is read back from the settings store, whatever the
 * store holds. Values go into an in-memory store under an option's key and come back through the
 * same option. The option replaces a missing, mistyped or disallowed value with its default, or
 * with the nearer bound if declared so. The options are shared constants, so state lives in the
 * store alone.
 */
#include "platform/services/setting_option.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "platform/core/log.h"
#include "platform/services/settings_store.h"

namespace gw {
namespace {

constexpr int kCaps[] = {30, 60, 0};
constexpr IntOption kCap{"cap", 60, 0, 60, kCaps};
constexpr IntOption kVolume{"volume", 70, 0, 100};
// A number outside 50 to 100 is pulled to the nearer bound here, so 30 reads as 50 and 250 as 100.
// A string still gives the default.
constexpr IntOption kScale{"scale", 100, 50, 100, {}, OutOfRange::Clamps};
constexpr const char* kNames[] = {"ISO", "SAE"};
constexpr StringOption kPattern{"pattern", "ISO", kNames};

TEST(SettingOptionTest, StoredIntsReadAsThemselvesOnlyWhenTheOptionAllowsThem) {
    using Stored = std::optional<std::variant<int, std::string>>;
    struct Case {
        const IntOption* option;
        Stored stored;
        int read;
    };
    const Case cases[] = {
        {&kVolume, std::nullopt, 70},  {&kVolume, 0, 0},       {&kVolume, 100, 100},
        {&kVolume, 101, 70},           {&kVolume, -1, 70},     {&kVolume, "loud", 70},
        {&kCap, 30, 30},               {&kCap, 0, 0},          {&kCap, 45, 60},  // in range, not a choice
        {&kCap, 120, 60},              {&kScale, 75, 75},      {&kScale, 30, 50},
        {&kScale, 250, 100},           {&kScale, "half", 100}, {&kScale, std::nullopt, 100},
    };
    Log log;
    for (const Case& c : cases) {
        // Each case needs an empty store, otherwise the cases that store nothing would read the
        // previous value.
        auto store = SettingsStore::InMemory(log);
        if (c.stored) {
            // The string is put straight under the option's key, so that Read meets a value of the
            // wrong type.
            if (const int* i = std::get_if<int>(&*c.stored)) c.option->Write(*store, *i);
            else store->SetString(c.option->key, std::get<std::string>(*c.stored));
        }
        EXPECT_EQ(c.option->Read(*store), c.read) << c.option->key << " " << testing::PrintToString(c.stored);
    }
}

TEST(SettingOptionTest, StoredStringsOutsideTheChoicesReadAsTheDefault) {
    Log log;
    auto store = SettingsStore::InMemory(log);
    EXPECT_EQ(kPattern.Read(*store), "ISO");
    kPattern.Write(*store, "SAE");
    EXPECT_EQ(kPattern.Read(*store), "SAE");
    EXPECT_EQ(store->GetString("pattern"), "SAE") << "kept under the declared key";
    // Choices match exactly, including case and spaces. "SAE" is still stored when the loop
    // starts, so a write that was dropped would show up as "SAE".
    for (const char* bad : {"sae", "", "ISO "}) {
        kPattern.Write(*store, bad);
        EXPECT_EQ(kPattern.Read(*store), "ISO") << bad;
    }
    store->SetInt("pattern", 1);
    EXPECT_EQ(kPattern.Read(*store), "ISO");
}

}  // namespace
}  // namespace gw
