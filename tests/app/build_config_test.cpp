/*
 * Writes small build.json files into a temporary folder and checks what ReadBuildConfig makes of
 * them. Both a bare scene array and an object with "scenes" and an optional "promo_host" are
 * accepted, and a refusal must name the offending key or path.
 */
#include "app/build_config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace gw {
namespace {

namespace fs = std::filesystem;

TEST(BuildConfig, ReadsBothFormsAndRefusesBadEntriesByName) {
    // The process id keeps test runs that overlap from sharing a folder.
    const fs::path dir = fs::temp_directory_path() / ("gw_build_config_" + std::to_string(getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* json;
        std::string error;  // a part of the error; empty: accepted
    };
    const Case cases[] = {
        {R"(["scenes/a.json", "scenes/b.json"])", ""},
        {R"({"scenes": ["scenes/a.json"], "promo_host": "127.0.0.1:8080"})", ""},
        {R"({"scenes": ["scenes/a.json"], "promo_host": "http://evil.test/x"})", "\"promo_host\" must be"},
        {R"({"scenes": ["scenes/a.json"], "promo": "x"})", "unknown key 'promo'"},
        {R"({"promo_host": "promo.test"})", "\"scenes\" must list"},
        {R"(["../outside.json"])", "'../outside.json' must be a path inside the data folder"},
        {R"([])", "non-empty JSON array"},
        {R"({"scenes": )", "not valid JSON"},
    };
    for (const Case& c : cases) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before it
        // is read.
        std::ofstream(dir / "build.json") << c.json;
        auto config = ReadBuildConfig(dir.string());
        if (c.error.empty()) {
            ASSERT_TRUE(config.ok()) << c.json << ": " << config.error();
            // Scene paths come back joined to the data folder.
            EXPECT_EQ(config->scenes.front(), dir.string() + "/scenes/a.json");
        } else {
            ASSERT_FALSE(config.ok()) << c.json;
            EXPECT_NE(config.error().find(c.error), std::string::npos) << config.error();
        }
    }
    // A host name without a port is accepted too, and is returned unchanged.
    std::ofstream(dir / "build.json") << R"({"scenes": ["scenes/a.json"], "promo_host": "promo.example.com"})";
    EXPECT_EQ(ReadBuildConfig(dir.string())->promoHost, "promo.example.com");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace gw
