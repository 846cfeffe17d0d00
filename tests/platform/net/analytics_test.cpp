/*
 * Drives the analytics log through an Engine and reads back the JSON-lines file it leaves. Events
 * and user properties are handed to a worker that writes them, so the tests call Flush before they
 * look at the file or at the engine's log. AppendWholeLine, the file-writing step, is also called
 * directly where a bad target or a cut write is easier to set up without an engine. The last test
 * swaps in a writer that blocks, to see how shutdown copes with it.
 */
#include "platform/net/analytics.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>

#include "platform/net/analytics_file.h"

#include "engine_test_support.h"

namespace gw {
namespace {

std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<nlohmann::json> out;
    // A line that is not whole JSON makes parse throw and so fails the test; a file that cannot be
    // opened gives an empty vector.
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
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["name"], "Level : 1");
    // An event logged without parameters still carries an empty object: a missing key would read
    // as null here and not match.
    EXPECT_EQ(lines[0]["parameters"], nlohmann::json::object());
    EXPECT_EQ(lines[1]["parameters"]["from"], "splash");
    EXPECT_EQ(lines[2]["user_property"], "gender");
    EXPECT_EQ(lines[2]["value"], "Female");
    // The year must be a JSON number, as the string "1998" would not compare equal.
    EXPECT_EQ(lines[3]["value"], 1998);
    EXPECT_TRUE(lines[0]["time"].get<std::string>().ends_with("Z"));
    // The two user properties went to the file but do not count as events.
    EXPECT_EQ(a.events(), (std::vector<std::string>{"Level : 1", "Main Menu"}));
}

TEST(Analytics, AWriteFailureLogsOneLineAndTheGameGoesOn) {
    test::TempDir dir;
    Engine engine;
    Analytics& a = engine.System<Analytics>();
    a.SetOutputFile(dir.path() + "/missing/folder/analytics.jsonl");
    a.LogEvent("Main Menu");
    a.Flush();
    ASSERT_EQ(engine.log().Lines().size(), 1u);
    EXPECT_TRUE(engine.log().Lines()[0].starts_with("analytics: cannot write to "));
    EXPECT_EQ(a.events(), (std::vector<std::string>{"Main Menu"}));
    // A further frame must not repeat the complaint, so the log still holds one line.
    engine.Step(1 / 60.0f);
    EXPECT_EQ(engine.log().Lines().size(), 1u);
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Analytics, OnlyARegularFileIsWrittenAndNothingElseHoldsTheWorker) {
    test::TempDir dir;
    const std::string fifo = dir.path() + "/fifo.jsonl", folder = dir.path() + "/folder.jsonl";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder);
    // A fresh engine for each path keeps the log count of one about that path alone.
    for (const std::string& path : {fifo, folder}) {
        SCOPED_TRACE(path);
        Engine engine;
        Analytics& a = engine.System<Analytics>();
        a.SetOutputFile(path);
        a.LogEvent("Main Menu");
        a.Flush();  // a FIFO with no reader would hold the worker in open() for ever
        ASSERT_EQ(engine.log().Lines().size(), 1u);
        EXPECT_TRUE(engine.log().Lines()[0].starts_with("analytics: cannot write to " + path)) << engine.log().Lines()[0];
    }
    EXPECT_TRUE(AppendWholeLine(fifo, "{}").ends_with("not a regular file"));
}

TEST(Analytics, ALineCutByAFullDiskIsTakenBackWhole) {
    test::TempDir dir;
    const std::string file = dir.path() + "/analytics.jsonl";
    const std::string kept = R"({"name": "Level : 1"})" "\n";
    std::ofstream(file) << kept;
    // A file size limit binds the whole process, so a child takes it on and the test runner stays
    // free of it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The file may grow by 16 bytes: the write of a longer line is cut part way, as by a full disk.
        signal(SIGXFSZ, SIG_IGN);
        // The kept line is 22 bytes with its newline, so the limit is 38 and the 100-byte text
        // cannot fit.
        const rlim_t limit = kept.size() + 16;
        const rlimit r{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &r) != 0) _exit(3);
        // An empty result means the write claimed success, which exits 1; a reported error exits
        // 0. Using _exit skips destructors, so the child does not remove the parent's folder.
        _exit(AppendWholeLine(file, std::string(100, 'x')).empty() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut write was not reported";
    EXPECT_EQ(FileText(file), kept);
}

TEST(Analytics, ARunAfterACutLineStartsOnAFreshLine) {
    test::TempDir dir;
    const std::string file = dir.path() + "/analytics.jsonl";
    std::ofstream(file) << R"({"name": "Level : 1"})" "\n" R"({"name": "Le)";
    Engine engine;
    Analytics& a = engine.System<Analytics>();
    a.SetOutputFile(file);
    a.LogEvent("Main Menu");
    a.Flush();
    // Read as plain text, because ReadLines would throw on the cut second line.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], R"({"name": "Le)");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "Main Menu");
}

TEST(Analytics, AHungDiskDoesNotHoldTheEngineAtExit) {
    test::TempDir dir;
    auto release = std::make_shared<std::promise<void>>();
    // The writer holds its own copy of the future, so a worker still waiting after the engine has
    // gone has something valid to wait on.
    std::shared_future<void> released = release->get_future().share();
    std::vector<std::string> said;
    {
        Engine engine;
        // The lines are copied out to a vector that outlives the engine, since the message comes
        // while the engine is being destroyed.
        engine.log().AddSink([&said](const std::string& line) { said.push_back(line); });
        Analytics& a = engine.System<Analytics>();
        a.stopWaitSeconds = 0.05;
        a.UseWriter([released](const std::string&, const std::string&) {
            released.wait();
            return std::string();
        });
        a.SetOutputFile(dir.path() + "/analytics.jsonl");
        a.LogEvent("Level : 1");
        a.LogEvent("Level : 2");
    }  // the engine's stop must come back although the writer never does
    // Lets the blocked writer return once the engine is gone.
    release->set_value();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "analytics: 2 line(s) not written at exit: the file did not answer");
}

}  // namespace
}  // namespace gw
