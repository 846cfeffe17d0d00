/*
 * Drives Analytics through a real Engine and checks the two places an event ends up: the
 * JSON-lines output file and the in-memory events() list. A test points the system at a path
 * inside a temporary directory, logs, and calls Flush before it looks at the file or the engine
 * log.
 */
#include "platform/net/analytics.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine_test_support.h"

namespace gw {
namespace {

std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(Analytics, AppendsOneJsonLinePerEventAndProperty) {
    test::TempDir dir;
    Engine engine;
    Analytics& a = engine.System<Analytics>();
    const std::string file = dir.path() + "/analytics.jsonl";
    a.SetOutputFile(file);
    a.LogEvent("Level : 1");
    a.LogEvent("Main Menu", {{"from", "splash"}});
    a.SetUserGender(AnalyticsGender::Female);
    a.SetUserBirthYear(1998);
    a.Flush();
    auto lines = ReadLines(file);
    // Two events and two user properties give four lines in call order, whereas events() at the
    // end holds the two event names alone.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["name"], "Level : 1");
    EXPECT_EQ(lines[0]["parameters"], nlohmann::json::object());
    EXPECT_EQ(lines[1]["parameters"]["from"], "splash");
    EXPECT_EQ(lines[2]["user_property"], "gender");
    EXPECT_EQ(lines[2]["value"], "Female");
    EXPECT_EQ(lines[3]["value"], 1998);
    EXPECT_TRUE(lines[0]["time"].get<std::string>().ends_with("Z"));
    EXPECT_EQ(a.events(), (std::vector<std::string>{"Level : 1", "Main Menu"}));
}

TEST(Analytics, AWriteFailureLogsOneLineAndTheGameGoesOn) {
    test::TempDir dir;
    Engine engine;
    Analytics& a = engine.System<Analytics>();
    a.SetOutputFile(dir.path() + "/missing/folder/analytics.jsonl");
    a.LogEvent("Main Menu");
    a.Flush();
    // The parent folder does not exist, so the write fails. One log line is expected, the event
    // still counts, and the step further down must not add a second line.
    ASSERT_EQ(engine.log().Lines().size(), 1u);
    EXPECT_TRUE(engine.log().Lines()[0].starts_with("analytics: cannot write to "));
    EXPECT_EQ(a.events(), (std::vector<std::string>{"Main Menu"}));
    engine.Step(1 / 60.0f);
    EXPECT_EQ(engine.log().Lines().size(), 1u);
}

}  // namespace
}  // namespace gw
