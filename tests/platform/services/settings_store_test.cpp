/*
 * Tests a key-value settings store kept in a SQLite file by writing through one store and reading
 * the result back through a second store or a raw connection. Each test works in its own temporary
 * directory, and the fixture's log collects what the stores report, so a test can demand silence
 * or exactly one message. The tests cover values and pending changes, then damaged, locked or
 * unreachable files, then a save that fails. The last test forks a process that saves numbered
 * rounds, kills it in mid-save and checks that the file holds one complete round.
 */
#include "platform/services/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <thread>
#include <variant>

namespace gw {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened reads as an empty string, so comparing a missing file with non-empty
// content fails as it should.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The same seed gives the same bytes, which lets a test regenerate the expected content later
// instead of keeping a copy.
std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xff);
    return s;
}

// A second, independent connection, to look at or tamper with the file behind the store's back.
class RawDb {
public:
    // Opening a path with no file makes SQLite create the database on the first write, which is
    // how the tests with a wrong kv table build their files.
    explicit RawDb(const fs::path& p) { sqlite3_open(p.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    // The assertion returns from Exec alone; the calling test carries on after a failed statement,
    // though it is marked as failed.
    void Exec(const std::string& sql) {
        char* err = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << " in " << sql;
    }
    // First column of the first row, as text ("" when no row).
    std::string Scalar(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        std::string out;
        // The null check covers an SQL NULL in the column, which therefore also reads as "".
        if (s && sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // The statement has to be finalized before the destructor runs, because sqlite3_close
        // refuses to close a connection that still has statements.
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Gives each test an empty directory, a database path inside it and a log shared by the stores it
// opens. The database file itself is not created here, so a test starts from a missing file unless
// it writes one.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name and process id keep tests that run in parallel processes out of each
        // other's directories.
        dir_ = fs::temp_directory_path() /
               ("gw-settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(getpid()));
        // An aborted earlier run with the same process id may have left files behind, and an old
        // database would spoil the test.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "settings.db").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Each call opens another independent store on the same file. Tests also call it while a first
    // store is still open, to see what has really reached the file. Messages accumulate in log_
    // until ClearLines.
    std::unique_ptr<SettingsStore> Reopen() { return SettingsStore::Open(path_, log_); }

    fs::path dir_;
    std::string path_;
    Log log_;
};

TEST_F(SettingsStoreTest, IntsAndStringsRoundTripWithTheirSqliteTypes) {
    const std::vector<std::pair<std::string, int>> ints = {
        {"Level", 3}, {"zero", 0}, {"negative", -17}, {"max", INT_MAX}, {"min", INT_MIN}};
    // The explicit lengths 7 and 3 keep the embedded zero bytes; built from the bare literal, the
    // key would stop at "nul". The quote entry would break any SQL statement assembled by pasting
    // the value in.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"quote", "it's'); DROP TABLE kv; --"},
        {"utf8", "Bagger \xc3\xbc\xe2\x9c\x93"},
        {std::string("nul\0key", 7), std::string("a\0b", 3)},
    };
    {
        // The inner scope closes this store, so the checks below depend on the file and not on
        // values held in memory.
        auto store = Reopen();
        for (const auto& [k, v] : ints) store->SetInt(k, v);
        for (const auto& [k, v] : strings) store->SetString(k, v);
        ASSERT_TRUE(store->Save().ok());
        EXPECT_FALSE(store->HasPendingChanges());
    }
    auto store = Reopen();
    EXPECT_TRUE(log_.Lines().empty());
    // Neither 12345 nor "default" is among the stored values, so a lost key can't pass for a
    // stored one. This matters most for the entries 0 and "".
    for (const auto& [k, v] : ints) EXPECT_EQ(store->GetInt(k, 12345), v) << k;
    for (const auto& [k, v] : strings) EXPECT_EQ(store->GetString(k, "default"), v) << k;

    std::vector<std::string> expected;
    for (const auto& [k, v] : ints) expected.push_back(k);
    for (const auto& [k, v] : strings) expected.push_back(k);
    // Keys() is expected in plain byte order, where capitals come first: "Level" precedes "empty".
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(store->Keys(), expected);

    RawDb raw(path_);
    // The getters can't show how a value is stored, so the column type is read through SQLite
    // itself.
    EXPECT_EQ(raw.Scalar("SELECT typeof(value) FROM kv WHERE key = 'Level'"), "integer");
    EXPECT_EQ(raw.Scalar("SELECT typeof(value) FROM kv WHERE key = 'quote'"), "text");
    // Scalar returns text, so the count is compared as a string: 5 ints and 4 strings make "9".
    EXPECT_EQ(raw.Scalar("SELECT count(*) FROM kv"), std::to_string(expected.size()));
}

TEST_F(SettingsStoreTest, ReadsSeePendingChangesThatOnlySaveWritesToTheFile) {
    {
        auto store = Reopen();
        store->SetInt("a", 1);
        store->SetString("s", "kept");
        ASSERT_TRUE(store->Save().ok());

        // One change of each kind: an overwrite, a deletion and a new key. The getters and Keys()
        // must merge them with the saved state.
        store->SetInt("a", 2);
        store->DeleteKey("s");
        store->SetInt("b", 3);
        EXPECT_EQ(store->GetInt("a"), 2);
        EXPECT_FALSE(store->HasKey("s"));
        EXPECT_EQ(store->GetInt("b"), 3);
        EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "b"}));
        EXPECT_TRUE(store->HasPendingChanges());
    }  // dropped without Save
    auto store = Reopen();
    // The saved values are back, which shows that destroying a store discards its pending changes
    // instead of flushing them.
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetString("s"), "kept");
    EXPECT_FALSE(store->HasKey("b"));
}

TEST_F(SettingsStoreTest, DeleteKeyAndDeleteAllReachTheFileOnSave) {
    auto store = Reopen();
    for (const char* k : {"a", "b", "c"}) store->SetInt(k, 1);
    ASSERT_TRUE(store->Save().ok());
    store->DeleteKey("b");
    ASSERT_TRUE(store->Save().ok());
    // The temporary store is gone at the end of the statement, so it holds no connection open
    // during the next save.
    EXPECT_EQ(Reopen()->Keys(), (std::vector<std::string>{"a", "c"}));

    // Keys set after DeleteAll survive it; until Save the file is untouched.
    store->DeleteAll();
    store->SetInt("d", 4);
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"d"});
    EXPECT_EQ(Reopen()->Keys(), (std::vector<std::string>{"a", "c"}));
    ASSERT_TRUE(store->Save().ok());
    EXPECT_EQ(Reopen()->Keys(), std::vector<std::string>{"d"});

    // This time nothing is set after DeleteAll, so the save has deletions to write and no new
    // rows.
    store->DeleteAll();
    ASSERT_TRUE(store->Save().ok());
    EXPECT_TRUE(Reopen()->Keys().empty());
    // "0" also proves that the table still exists; a failed query would have given "".
    EXPECT_EQ(RawDb(path_).Scalar("SELECT count(*) FROM kv"), "0");
}

TEST_F(SettingsStoreTest, ReadingTheOtherTypeGivesTheDefault) {
    // Runs twice, first against pending changes and then against the reopened file, so both
    // sources must follow the same type rules. The text "12" is not converted to a number, and a
    // key of the other type still counts as present for HasKey.
    auto check = [](const SettingsStore& s) {
        EXPECT_EQ(s.GetInt("text", -1), -1);
        EXPECT_EQ(s.GetString("number", "none"), "none");
        EXPECT_EQ(s.GetInt("missing", 42), 42);
        EXPECT_EQ(s.GetString("missing", "none"), "none");
        EXPECT_EQ(s.GetString("retyped", "none"), "now text");
        EXPECT_EQ(s.GetInt("retyped", -1), -1);
        EXPECT_TRUE(s.HasKey("text"));
    };
    auto store = Reopen();
    store->SetString("text", "12");
    store->SetInt("number", 7);
    // The later call replaces both the value and its type, so "retyped" must end up as a string
    // alone.
    store->SetInt("retyped", 5);
    store->SetString("retyped", "now text");
    check(*store);
    ASSERT_TRUE(store->Save().ok());
    check(*Reopen());
}

TEST_F(SettingsStoreTest, MissingOrEmptyFileStartsEmptyWithoutComplaint) {
    for (bool zeroLengthFile : {false, true}) {
        SCOPED_TRACE(zeroLengthFile ? "zero-length file" : "missing file");
        // The second pass has to remove the database that the first pass saved. On the first pass
        // there is nothing to remove, which is not an error.
        fs::remove(path_);
        if (zeroLengthFile) WriteBytes(path_, "");
        log_.ClearLines();
        auto store = Reopen();
        EXPECT_TRUE(store->HasFile());
        EXPECT_TRUE(store->Keys().empty());
        EXPECT_TRUE(log_.Lines().empty());
        // An empty file must not be mistaken for a damaged one, which would have been renamed to
        // this name.
        EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
        store->SetInt("x", 1);
        ASSERT_TRUE(store->Save().ok());
        EXPECT_EQ(Reopen()->GetInt("x"), 1);
    }
}

TEST_F(SettingsStoreTest, UnusableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // Each entry builds one kind of unusable file at the given path. The first three are damaged
    // bytes, while the last three are valid SQLite databases whose kv table has the wrong columns.
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> cases = {
        {"random bytes", [](const std::string& p) { WriteBytes(p, RandomBytes(8192, 7)); }},
        {"database header then garbage",
         [](const std::string& p) { WriteBytes(p, std::string("SQLite format 3", 16) + RandomBytes(8176, 8)); }},
        {"damaged table pages",
         [](const std::string& p) {
             {
                 // The lambda captures nothing, so it can't use the fixture's log and brings its
                 // own.
                 Log quiet;
                 auto s = SettingsStore::Open(p, quiet);
                 // 400 values of 100 bytes make at least 40,000 bytes, comfortably more than the
                 // 20,480 required below.
                 for (int i = 0; i < 400; ++i) s->SetString("key" + std::to_string(i), std::string(100, 'v'));
                 ASSERT_TRUE(s->Save().ok());
             }
             // The store above is closed by now, so the bytes read are the finished database.
             std::string bytes = ReadBytes(p);
             ASSERT_GT(bytes.size(), 5u * 4096);
             // Overwrites bytes 12288 to 16383 and leaves the start of the file intact, so the
             // damage can't be found from the header alone.
             bytes.replace(3 * 4096, 4096, RandomBytes(4096, 9));
             WriteBytes(p, bytes);
         }},
        {"kv with an integer key", [](const std::string& p) { RawDb(p).Exec("CREATE TABLE kv(key INTEGER PRIMARY KEY, value)"); }},
        {"kv with a typed value", [](const std::string& p) { RawDb(p).Exec("CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT)"); }},
        {"kv with an extra column",
         [](const std::string& p) { RawDb(p).Exec("CREATE TABLE kv(key TEXT PRIMARY KEY, value, extra)"); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // Also removes the file set aside in the previous case; otherwise the next one would not
        // be named .corrupt-1.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        make(path_);
        // Has to be read before Reopen, which moves the file away.
        const std::string original = ReadBytes(path_);
        log_.ClearLines();

        auto store = Reopen();
        const std::string aside = path_ + ".corrupt-1";
        ASSERT_EQ(log_.Lines().size(), 1u);
        const std::string& line = log_.Lines()[0];
        // The trailing space matters: the aside path begins with the same text, so without it the
        // aside name alone would satisfy this check.
        EXPECT_NE(line.find(path_ + " "), std::string::npos) << line;
        EXPECT_NE(line.find(aside), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_EQ(ReadBytes(aside), original);
        EXPECT_TRUE(store->HasFile());
        EXPECT_TRUE(store->Keys().empty());

        // The replacement must be a normal database: it takes a save and then reopens without
        // another message.
        store->SetInt("Level", 2);
        ASSERT_TRUE(store->Save().ok());
        log_.ClearLines();
        EXPECT_EQ(Reopen()->GetInt("Level"), 2);
        EXPECT_TRUE(log_.Lines().empty());
    }
}

TEST_F(SettingsStoreTest, EarlierAsideFilesAreNeverOverwritten) {
    for (unsigned round = 1; round <= 3; ++round) {
        // Replaces the fresh database that the previous round's Reopen left at this path, so each
        // round meets a damaged file again.
        WriteBytes(path_, RandomBytes(4096, round));
        Reopen();
    }
    // The number in the name equals the seed, so an overwritten or misnumbered file shows up as
    // different bytes.
    for (unsigned n = 1; n <= 3; ++n) EXPECT_EQ(ReadBytes(path_ + ".corrupt-" + std::to_string(n)), RandomBytes(4096, n));
    EXPECT_EQ(log_.Lines().size(), 3u);
}

TEST_F(SettingsStoreTest, LockedFileIsLeftAloneAndTheStoreKeepsToMemory) {
    {
        auto store = Reopen();
        store->SetInt("Level", 5);
        ASSERT_TRUE(store->Save().ok());
    }
    {
        RawDb other(path_);
        // An exclusive transaction keeps other connections from reading as well as writing, so the
        // store can't even load the file.
        other.Exec("BEGIN EXCLUSIVE");
        auto store = Reopen();
        EXPECT_FALSE(store->HasFile());
        ASSERT_EQ(log_.Lines().size(), 1u);
        EXPECT_NE(log_.Lines()[0].find("memory only"), std::string::npos) << log_.Lines()[0];
        // A lock says nothing about damage, so the file must stay under its own name.
        EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
        other.Exec("ROLLBACK");
    }
    // The earlier value is still there once the lock is gone, so the memory-only store did not
    // alter the file.
    EXPECT_EQ(Reopen()->GetInt("Level"), 5);
}

TEST_F(SettingsStoreTest, WithoutAUsableFileTheStoreWorksInMemory) {
    // SQLite creates a missing file but not missing directories, so this path can't be opened.
    const std::string unreachable = (dir_ / "no" / "such" / "dir" / "settings.db").string();
    auto fallback = SettingsStore::Open(unreachable, log_);
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].find(unreachable), std::string::npos);
    EXPECT_NE(log_.Lines()[0].find("memory only"), std::string::npos);

    auto inMemory = SettingsStore::InMemory(log_);
    // A store that fell back to memory must behave like one created in memory. Save succeeds and
    // clears the pending state even though there is no file to write.
    for (SettingsStore* store : {fallback.get(), inMemory.get()}) {
        EXPECT_FALSE(store->HasFile());
        store->SetInt("Level", 4);
        store->SetString("name", "x");
        EXPECT_TRUE(store->Save().ok());
        EXPECT_FALSE(store->HasPendingChanges());
        EXPECT_EQ(store->GetInt("Level"), 4);
        EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Level", "name"}));
    }
    EXPECT_FALSE(fs::exists(unreachable));
    // Still the single message from the failed open: neither InMemory nor the saves added one.
    EXPECT_EQ(log_.Lines().size(), 1u);
}

TEST_F(SettingsStoreTest, FailedSaveWritesNothingAndKeepsItsChangesForTheNextSave) {
    auto store = Reopen();
    store->SetInt("a", 1);
    // "z" is not set again below, so it shows whether the deletion was rolled back and, later,
    // whether it was carried out.
    store->SetInt("z", 1);
    ASSERT_TRUE(store->Save().ok());

    // Changes sorted before "poison" are written before the failing one, so the rollback must undo them.
    RawDb raw(path_);
    // ABORT undoes just the refused insert and leaves the surrounding transaction open, so the
    // earlier changes disappear only if the store rolls back itself. The message text must come
    // through in the returned error.
    raw.Exec("CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'poison' BEGIN SELECT RAISE(ABORT, 'poisoned row'); END");
    store->DeleteAll();
    store->SetInt("a", 2);
    store->SetString("b", "new");
    store->SetInt("poison", 1);

    Status failed = store->Save();
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.error().find("poisoned row"), std::string::npos) << failed.error();
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(store->GetInt("a"), 2);
    {
        // A separate store sees what is in the file: "z" is back, "a" is 1 again and "b" never
        // arrived.
        auto onDisk = Reopen();
        EXPECT_EQ(onDisk->Keys(), (std::vector<std::string>{"a", "z"}));
        EXPECT_EQ(onDisk->GetInt("a"), 1);
    }

    raw.Exec("DROP TRIGGER refuse");
    // Nothing is set again before this save, so whatever it writes was kept from the failed one.
    // That includes the DeleteAll, which is why "z" is missing afterwards.
    ASSERT_TRUE(store->Save().ok());
    auto onDisk = Reopen();
    EXPECT_EQ(onDisk->Keys(), (std::vector<std::string>{"a", "b", "poison"}));
    EXPECT_EQ(onDisk->GetInt("a"), 2);
    EXPECT_EQ(onDisk->GetString("b"), "new");
}

TEST_F(SettingsStoreTest, DefaultPathFollowsXdgDataHomeOrHome) {
    // Copies the value, because the pointer from getenv may become invalid once setenv changes the
    // variable. An unset variable gives nullopt, which stays distinct from an empty one.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto savedXdg = saved("XDG_DATA_HOME"), savedHome = saved("HOME");
    const fs::path xdg = dir_ / "xdg", home = dir_ / "home";
    const fs::path viaHome = home / ".local" / "share" / "groundworks" / "settings.db";

    // An xdg of nullopt means the variable is unset for that case.
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {"absolute XDG_DATA_HOME", xdg.string(), xdg / "groundworks" / "settings.db"},
        {"relative XDG_DATA_HOME is ignored", std::string("relative/data"), viaHome},
        {"no XDG_DATA_HOME", std::nullopt, viaHome},
    };
    // HOME points into the test directory, so the directories DefaultPath creates are removed by
    // TearDown and the real home is untouched.
    setenv("HOME", home.c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        // These checks don't return on failure, so the environment is restored below in any case.
        EXPECT_EQ(SettingsStore::DefaultPath(), c.expected.string());
        EXPECT_TRUE(fs::is_directory(c.expected.parent_path()));
    }
    // The environment belongs to the whole process, so later tests would inherit whatever is left
    // here.
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    };
    restore("XDG_DATA_HOME", savedXdg);
    restore("HOME", savedHome);
    // The ignored relative value must not have created a directory under the working directory
    // either.
    EXPECT_FALSE(fs::exists("relative"));
}

// --- A killed process leaves all of a Save or none of it ---------------------------------------

constexpr int kKeysPerRound = 2000;

// The complete state after round r (0 = empty). Odd rounds add extra keys that the DeleteAll
// of the next even round removes, so a torn save would show as a key-set mix as well as a value mix.
void ApplyRound(SettingsStore& s, int r) {
    if (r % 2 == 0) s.DeleteAll();
    s.SetInt("round", r);
    s.SetString("tag", "round-" + std::to_string(r));
    // The values of different rounds don't overlap: key5 is 2005 in round 1 and 4005 in round 2. A
    // single stale key therefore gives itself away.
    for (int i = 0; i < kKeysPerRound; ++i) s.SetInt("key" + std::to_string(i), r * kKeysPerRound + i);
    if (r % 2 == 1)
        for (int i = 0; i < 100; ++i) s.SetInt("odd" + std::to_string(i), r);
}

// Empty when the store holds exactly round r's state, else the first difference.
std::string DifferenceFromRound(const SettingsStore& s, int r) {
    Log log;
    // Builds the expected state with the same ApplyRound on an empty store. This works because a
    // round sets its whole state and needs nothing from earlier rounds.
    auto expected = SettingsStore::InMemory(log);
    if (r > 0) ApplyRound(*expected, r);
    // Compared first, so the loop below can rely on both stores having the same keys. An odd round
    // has 2102 keys and an even one 2002.
    if (s.Keys() != expected->Keys())
        return std::to_string(s.Keys().size()) + " keys, round " + std::to_string(r) + " has " +
               std::to_string(expected->Keys().size());
    for (const std::string& key : expected->Keys()) {
        // "tag" is the one string in a round; the other keys are ints.
        if (key == "tag") {
            if (s.GetString(key) != expected->GetString(key)) return "tag is " + s.GetString(key);
        } else if (s.GetInt(key, INT_MIN) != expected->GetInt(key)) {
            return key + " is " + std::to_string(s.GetInt(key, INT_MIN));
        }
    }
    return {};
}

// The child: continue from the file's round and save round after round. It reports -r just
// before round r's Save and r once that Save has returned.
[[noreturn]] void SaveRoundsUntilKilled(const std::string& path, int reportFd) {
    Log log;
    auto store = SettingsStore::Open(path, log);
    // Opening after a kill must be silent, so any message ends the child. It leaves through _exit,
    // which skips the exit handlers and output buffers inherited from the test process.
    if (!store->HasFile() || !log.Lines().empty()) _exit(3);
    for (int r = store->GetInt("round", 0) + 1;; ++r) {
        ApplyRound(*store, r);
        // Written before Save, so the parent knows that a save is about to start and can time it.
        const int starting = -r;
        if (write(reportFd, &starting, sizeof starting) != sizeof starting) _exit(5);
        if (!store->Save().ok()) _exit(4);
        if (write(reportFd, &r, sizeof r) != sizeof r) _exit(5);
    }
}

// Kills and reaps the process if an assertion leaves the test early, since the child would
// otherwise go on saving. The check for a positive pid is essential: kill with -1 would signal
// every process the user may signal.
struct Child {
    pid_t pid = -1;
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

TEST_F(SettingsStoreTest, KilledWhileSavingLeavesAllOrNoneOfTheSave) {
    constexpr int kTrials = 20;
    // The fixed seed repeats the random sequence, but where in a save the kill lands still depends
    // on the machine.
    std::mt19937 rng(20240611);
    // A placeholder: at least one save is timed in each trial before the value is used.
    std::chrono::microseconds saveTime{2000};
    int fileRound = 0, killsWithHotJournal = 0;

    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        Child child;
        // No store is open in the parent here, so the child inherits no SQLite connection, which
        // must not be carried across a fork.
        child.pid = fork();
        ASSERT_GE(child.pid, 0);
        if (child.pid == 0) {
            close(fds[0]);
            SaveRoundsUntilKilled(path_, fds[1]);
        }
        // While the parent held a write end, the draining loop below would never see the end of
        // the pipe and would hang.
        close(fds[1]);

        // Let one or two saves finish, timing each, then kill at a pseudo-random moment within the
        // next save.
        int reported = fileRound;
        auto readReport = [&](int& report) {
            return read(fds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
        };
        auto saveStarted = std::chrono::steady_clock::now();
        // Even trials wait for one finished save and odd trials for two. In trial 0 the reports
        // are -1 and 1, so the next one must be -2.
        for (int finished = 0, report = 0; finished < 1 + trial % 2;) {
            ASSERT_TRUE(readReport(report)) << "the saving process stopped on its own";
            auto now = std::chrono::steady_clock::now();
            if (report < 0) {
                saveStarted = now;
            } else {
                saveTime = std::chrono::duration_cast<std::chrono::microseconds>(now - saveStarted);
                reported = report;
                ++finished;
            }
        }
        int next = 0;
        ASSERT_TRUE(readReport(next) && next == -(reported + 1)) << "got " << next;
        std::uniform_int_distribution<long> delay(0, saveTime.count());
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        kill(child.pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
        // The process is reaped and its id may be reused, so the destructor must not signal it.
        child.pid = -1;
        // Rules out a child that ended itself with one of its own exit codes.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        // Reports written before the kill are still in the pipe. If the child got further than
        // planned, say 2 and then -3, reported rises to 2.
        for (int r; readReport(r);)
            if (r > 0) reported = r;
        close(fds[0]);

        std::error_code ec;
        // A leftover journal marks an interrupted transaction. It has to be checked before Reopen,
        // because SQLite rolls the journal back when the database is next read. With no such file,
        // file_size returns a huge value and sets ec, hence the second condition.
        if (fs::file_size(path_ + "-journal", ec) > 0 && !ec) ++killsWithHotJournal;

        log_.ClearLines();
        auto store = Reopen();
        ASSERT_TRUE(log_.Lines().empty()) << log_.Lines()[0];
        const int round = store->GetInt("round", 0);
        // A reported save is durable; the save after it may have committed before the kill.
        ASSERT_TRUE(round == reported || round == reported + 1) << "file at round " << round << ", reported " << reported;
        const std::string difference = DifferenceFromRound(*store, round);
        ASSERT_TRUE(difference.empty()) << "torn save at round " << round << ": " << difference;
        // The next child continues from here, so the file goes through repeated kills and
        // recoveries.
        fileRound = round;
    }
    // Printed and not asserted, because the number depends on timing.
    std::cout << "[   info   ] " << killsWithHotJournal << " of " << kTrials
              << " kills left a save half-written; the file reached round " << fileRound << "\n";
}

}  // namespace
}  // namespace gw
