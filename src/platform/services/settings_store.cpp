/*
 * Keeps settings in a map in memory and mirrors them to a SQLite table named kv. Open loads the
 * whole table through LoadDatabase, which also checks the file and prepares the statements that
 * Save reuses; a file that fails for a reason not listed as transient is renamed and a new one
 * started. The getters read values_, the setters change values_ and note the same change in
 * pending_, and Save replays pending_ in one transaction. A null db_ means the same calls work on
 * memory alone.
 */
#include "platform/services/settings_store.h"

#ifdef __EMSCRIPTEN__
#include "platform/services/browser_storage.h"
#endif

#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <strings.h>
#include <system_error>

#include "platform/core/log_text.h"

namespace gw {

namespace fs = std::filesystem;

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct ConnectionDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionDeleter>;

// Long enough to ride out another process's commit, short enough not to stall a frame for long.
constexpr int kBusyTimeoutMs = 1000;

// Files SQLite may keep beside the database; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// Open decides from the code whether the file is moved aside, so a Failure built by hand needs a
// code that IsTransient sorts the right way.
struct Failure {
    int code = SQLITE_ERROR;
    std::string message;
};

// Errors that say nothing about the file's contents: the file must not be moved aside for them.
bool IsTransient(int code) {
    // The low byte of an extended result code is its primary code: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff is 5, SQLITE_BUSY.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT:
        case SQLITE_READONLY:
            return true;
        default:
            return false;
    }
}

Failure FailureOf(sqlite3* db, const std::string& context = {}) {
    // The message is copied at once, because SQLite owns the buffer and may replace it on the next
    // call on this connection.
    Failure f{sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
    if (!context.empty()) f.message = context + ": " + f.message;
    return f;
}

bool SameName(const unsigned char* text, const char* name) {
    return text != nullptr && strcasecmp(reinterpret_cast<const char*>(text), name) == 0;
}

// SQLite's messages may span lines, and an integrity report can run to kilobytes of page numbers:
// a log entry is one line, so the message is shown escaped and in part.
std::string OneLine(const std::string& text) { return Excerpt(text); }

std::string ColumnString(sqlite3_stmt* s, int column) {
    // The text is fetched before its length: fetching may convert the value, and the byte count
    // must describe the converted form. Using that count keeps text after an embedded NUL.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

}  // namespace

namespace settings_detail {

struct Database {
    // Declared before the statements so that it is destroyed after them: they are finalized while
    // the connection is still open.
    Connection connection;
    Statement begin, commit, rollback, upsert, remove, removeAll;
    // Set when Run fails and not cleared when it succeeds, so it has meaning only right after a
    // Run that returned false.
    std::string lastError;

    sqlite3* db() const { return connection.get(); }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        // A failed prepare leaves s null. Nothing is reported here; LoadDatabase tests the six
        // statements together once they are prepared.
        sqlite3_prepare_v3(db(), sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        return Statement(s);
    }

    // Runs a statement that returns no rows; keeps SQLite's message on failure.
    bool Run(sqlite3_stmt* s) {
        int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE) lastError = sqlite3_errmsg(db());
        // The reset readies the statement for its next use, and clearing the bindings frees the
        // copies of the key and text. Both happen on failure too, so a later Save can run the same
        // statement again.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc == SQLITE_DONE;
    }
};

}  // namespace settings_detail

namespace {

using settings_detail::Database;

// Runs a whole statement, row by row; `row` returns false to stop early.
template <class RowFn>
std::optional<Failure> Query(sqlite3* db, const char* sql, RowFn row) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return FailureOf(db, sql);
    Statement s(raw);
    for (;;) {
        int rc = sqlite3_step(s.get());
        if (rc == SQLITE_DONE) return std::nullopt;
        // The Failure is built before s is finalized on return, so the connection still reports
        // the error of this step.
        if (rc != SQLITE_ROW) return FailureOf(db, sql);
        // Stopping early counts as success. Finalizing s on return ends the unfinished read, so it
        // holds no lock on the file.
        if (!row(s.get())) return std::nullopt;
    }
}

// Makes sure the file holds a usable kv table: created when absent, refused when it is shaped so
// that our statements would fail or lose types (a typed value column would convert values).
std::optional<Failure> EnsureSchema(sqlite3* db) {
    int columns = 0;
    bool keyOk = false, valueOk = false;
    // table_info gives one row per column and no rows for a missing table, which is why a count of
    // 0 below means "create it". In each row, column 1 is the name, 2 the declared type and 5 the
    // place in the primary key, counted from 1, or 0 outside it.
    auto failure = Query(db, "PRAGMA table_info(kv)", [&](sqlite3_stmt* s) {
        ++columns;
        const unsigned char* name = sqlite3_column_text(s, 1);
        const unsigned char* type = sqlite3_column_text(s, 2);
        int pk = sqlite3_column_int(s, 5);
        if (SameName(name, "key")) keyOk = SameName(type, "TEXT") && pk == 1;
        // A column without a declared type stores values as they are bound. In an INTEGER column
        // the string "12" would come back as the number 12, and GetString would then return its
        // default.
        if (SameName(name, "value")) valueOk = (type == nullptr || *type == '\0') && pk == 0;
        return true;
    });
    if (failure) return failure;
    if (columns == 0) {
        // WITHOUT ROWID also makes the key NOT NULL, which SQLite does not enforce for a TEXT
        // primary key in an ordinary table.
        if (sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY, value) WITHOUT ROWID", nullptr, nullptr,
                         nullptr) != SQLITE_OK)
            return FailureOf(db, "creating the kv table");
        return std::nullopt;
    }
    // SQLITE_CORRUPT is not among the transient codes, so Open moves a file with a foreign kv
    // table aside instead of altering it.
    if (columns != 2 || !keyOk || !valueOk) return Failure{SQLITE_CORRUPT, "the kv table has the wrong shape"};
    return std::nullopt;
}

// Filled apart from the store, so a load that fails halfway leaves nothing of itself in the
// store's own map.
struct Loaded {
    std::unique_ptr<Database> db;
    std::map<std::string, std::variant<int, std::string>> values;
    int skipped = 0;  // rows whose value is neither a 32-bit integer nor text
};

// Opens the file, checks it, and reads it whole. Any failure closes the connection again, so the
// file can be renamed afterwards.
std::variant<Loaded, Failure> LoadDatabase(const std::string& path, bool create) {
    Loaded out;
    out.db = std::make_unique<Database>();
    auto& d = *out.db;
    sqlite3* raw = nullptr;
    // NOMUTEX turns off SQLite's own locking of the connection and so relies on the store being
    // used from one thread. Without the CREATE flag, a file that vanishes after Open looked at it
    // is an error, not a new empty database.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    // Ownership is taken before rc is tested, because SQLite usually hands back a connection even
    // when opening fails, and it must be closed.
    d.connection.reset(raw);
    if (rc != SQLITE_OK) {
        if (!raw) return Failure{rc, sqlite3_errstr(rc)};
        return FailureOf(raw);
    }
    sqlite3* db = d.db();
    sqlite3_extended_result_codes(db, 1);
    // Set before the first read, so that even the integrity check waits for another process's
    // lock.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // quick_check is the first read of the file, so it also rolls back a hot journal left by a
    // killed process and fails on a file that is not a database at all.
    std::string check;
    // A sound file yields the single row "ok"; otherwise the rows describe problems, and the first
    // is enough to refuse the file.
    if (auto f = Query(db, "PRAGMA quick_check", [&](sqlite3_stmt* s) {
            check = ColumnString(s, 0);
            return false;
        }))
        return *f;
    if (check != "ok") return Failure{SQLITE_CORRUPT, "integrity check: " + check};

    // One file, no WAL: the rollback journal with full syncs keeps a Save atomic across power loss.
    if (auto f = Query(db, "PRAGMA journal_mode=DELETE", [](sqlite3_stmt*) { return false; })) return *f;
    if (auto f = Query(db, "PRAGMA synchronous=FULL", [](sqlite3_stmt*) { return false; })) return *f;
    if (auto f = EnsureSchema(db)) return *f;

    if (auto f = Query(db, "SELECT key, value FROM kv", [&](sqlite3_stmt* s) {
            std::string key = ColumnString(s, 0);
            switch (sqlite3_column_type(s, 1)) {
                case SQLITE_INTEGER: {
                    sqlite3_int64 v = sqlite3_column_int64(s, 1);
                    // 2147483647 is loaded and 2147483648 is skipped. A skipped row stays in the
                    // file until a Save writes or deletes its key or clears the table.
                    if (v >= INT_MIN && v <= INT_MAX)
                        out.values.emplace(std::move(key), static_cast<int>(v));
                    else
                        ++out.skipped;
                    break;
                }
                case SQLITE_TEXT:
                    out.values.emplace(std::move(key), ColumnString(s, 1));
                    break;
                default:
                    ++out.skipped;
            }
            return true;
        }))
        return *f;

    // Prepared after EnsureSchema, because statements that name kv compile only once the table
    // exists. IMMEDIATE takes the write lock at the start, so a file locked by another process
    // fails Save before any change is made.
    d.begin = d.Prepare("BEGIN IMMEDIATE");
    d.commit = d.Prepare("COMMIT");
    d.rollback = d.Prepare("ROLLBACK");
    d.upsert = d.Prepare("INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    d.remove = d.Prepare("DELETE FROM kv WHERE key = ?1");
    d.removeAll = d.Prepare("DELETE FROM kv");
    if (!d.begin || !d.commit || !d.rollback || !d.upsert || !d.remove || !d.removeAll)
        return FailureOf(db, "preparing statements");
    return out;
}

// Renames the file and its companions to "<path>.corrupt-<n>"; never deletes or overwrites.
std::variant<std::string, std::string> MoveAside(const std::string& path) {
    for (int n = 1; n < 10000; ++n) {
        std::string aside = path + ".corrupt-" + std::to_string(n);
        std::error_code ec;
        // rename would replace an existing file on POSIX systems, so the name must be free first.
        // symlink_status does not follow links, so a dangling link counts as taken. A lone
        // leftover "settings.db.corrupt-1-wal" also rules out 1, and 2 is tried.
        bool taken = fs::exists(fs::symlink_status(aside, ec));
        for (const char* suffix : kCompanionSuffixes)
            taken = taken || fs::exists(fs::symlink_status(aside + suffix, ec));
        if (taken) continue;
        // The database goes first: if this fails, its companions have not moved and still sit
        // beside it.
        fs::rename(path, aside, ec);
        // Both alternatives are strings, so only the index tells them apart: 0 holds the new path,
        // 1 the reason for failure.
        if (ec) return std::variant<std::string, std::string>(std::in_place_index<1>, ec.message());
        // A journal left under the old name would be taken for the new database's own. The suffix
        // goes after the new name, so SQLite can still pair the moved files.
        for (const char* suffix : kCompanionSuffixes) {
            std::error_code companionEc;
            if (fs::exists(fs::symlink_status(path + suffix, companionEc)))
                fs::rename(path + suffix, aside + suffix, companionEc);
        }
        return std::variant<std::string, std::string>(std::in_place_index<0>, aside);
    }
    return std::variant<std::string, std::string>(std::in_place_index<1>, "no free name");
}

}  // namespace

// Both are defined here, where Database is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
SettingsStore::SettingsStore() = default;
SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::InMemory(Log&) {
    return std::unique_ptr<SettingsStore>(new SettingsStore());
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& path, Log& log) {
    auto store = std::unique_ptr<SettingsStore>(new SettingsStore());
    store->path_ = path;
    const std::string memoryOnly = "; keeping settings in memory only";

    // Runs only on a complete load. Until then db_ is null, which makes each early return below a
    // store in memory.
    auto adopt = [&](Loaded& loaded) {
        store->db_ = std::move(loaded.db);
        store->values_ = std::move(loaded.values);
    };

    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        log.Write("settings: " + path + " is not a regular file" + memoryOnly);
        return store;
    }

    // A path whose status cannot be read also counts as absent here. A failure in this branch
    // never leads to a rename.
    if (!fs::exists(status)) {
        auto created = LoadDatabase(path, true);
        if (auto* f = std::get_if<Failure>(&created)) {
            log.Write("settings: cannot create " + path + " (" + OneLine(f->message) + ")" + memoryOnly);
            return store;
        }
        adopt(std::get<Loaded>(created));
        return store;
    }

    auto loaded = LoadDatabase(path, false);
    if (auto* ok = std::get_if<Loaded>(&loaded)) {
        int skipped = ok->skipped;
        adopt(*ok);
        // The store keeps db_ here, so HasFile stays true while saving changes fails. This message
        // takes the place of the one about skipped entries.
        if (sqlite3_db_readonly(store->db_->db(), "main") == 1)
            log.Write("settings: " + path + " is read-only; changes will not be saved");
        else if (skipped > 0)
            log.Write("settings: ignored " + std::to_string(skipped) + " entries of " + path +
                      " that are neither 32-bit integers nor text");
        return store;
    }

    Failure failure = std::get<Failure>(loaded);
    failure.message = OneLine(failure.message);
    if (IsTransient(failure.code)) {
        log.Write("settings: cannot read " + path + " (" + failure.message + ")" + memoryOnly);
        return store;
    }
    auto moved = MoveAside(path);
    if (moved.index() == 1) {
        log.Write("settings: " + path + " is unusable (" + failure.message + ") and cannot be moved aside (" +
                  std::get<1>(moved) + ")" + memoryOnly);
        return store;
    }
    const std::string& aside = std::get<0>(moved);
    auto fresh = LoadDatabase(path, true);
    if (auto* f = std::get_if<Failure>(&fresh)) {
        log.Write("settings: " + path + " is unusable (" + failure.message + "); moved it to " + aside +
                  " but cannot create a new file (" + OneLine(f->message) + ")" + memoryOnly);
        return store;
    }
    adopt(std::get<Loaded>(fresh));
    log.Write("settings: " + path + " is unusable (" + failure.message + "); moved it to " + aside +
              " and started empty");
    return store;
}

std::string SettingsStore::DefaultPath() {
    fs::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An empty path is not absolute, so an empty XDG_DATA_HOME falls through to HOME. With neither
    // usable, the directory is made under the working directory.
    if (xdg != nullptr && fs::path(xdg).is_absolute())
        base = xdg;
    else if (home != nullptr && *home != '\0')
        base = fs::path(home) / ".local" / "share";
    else
        base = ".";
    fs::path dir = base / "groundworks";
    std::error_code ec;
    fs::create_directories(dir, ec);
    return (dir / "settings.db").string();
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // No conversion is made: a key holding the string "5" gives the default here, although HasKey
    // is true.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

std::vector<std::string> SettingsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

void SettingsStore::Set(const std::string& key, Value value) {
    // Copied first and moved second, since the move empties value. pending_ keeps one entry per
    // key, so setting 3, 4 and 5 before a Save writes only 5.
    values_[key] = value;
    pending_[key] = std::move(value);
}

void SettingsStore::SetInt(const std::string& key, int value) { Set(key, value); }

void SettingsStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void SettingsStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    // Recorded even when values_ lacks the key, because the file may hold it in a row that loading
    // skipped.
    pending_[key] = std::nullopt;
}

void SettingsStore::DeleteAll() {
    values_.clear();
    // Earlier changes are dropped because the table will be emptied anyway. After SetInt("a", 1),
    // DeleteAll and SetInt("b", 2), a Save leaves only b.
    pending_.clear();
    deleteAllPending_ = true;
}

Status SettingsStore::Save() {
    if (!HasPendingChanges()) return {};
    if (!db_) {
        pending_.clear();
        deleteAllPending_ = false;
        return {};
    }
    Database& d = *db_;
    auto fail = [&]() -> Status {
        // Copied before the rollback, whose own failure would overwrite lastError.
        std::string message = d.lastError;
        // Autocommit is 0 only inside a transaction. A failed BEGIN opens none, and SQLite ends
        // some failed transactions itself, so ROLLBACK would then be an error. One left open would
        // make the next Save's BEGIN fail.
        if (sqlite3_get_autocommit(d.db()) == 0) d.Run(d.rollback.get());
        return Error{"settings: cannot save " + path_ + ": " + message};
    };

    if (!d.Run(d.begin.get())) return fail();
    // Must come before the loop, or it would delete the rows the loop has just written.
    if (deleteAllPending_ && !d.Run(d.removeAll.get())) return fail();
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* s = value ? d.upsert.get() : d.remove.get();
        sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        if (value) {
            if (const int* i = std::get_if<int>(&*value))
                sqlite3_bind_int64(s, 2, *i);
            else {
                const std::string& text = std::get<std::string>(*value);
                sqlite3_bind_text64(s, 2, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            }
        }
        if (!d.Run(s)) return fail();
    }
    // A COMMIT refused as busy leaves the transaction open, and fail then rolls it back.
    if (!d.Run(d.commit.get())) return fail();
#ifdef __EMSCRIPTEN__
    FlushBrowserStorage();  // the page's files live in memory until written back
#endif

    pending_.clear();
    deleteAllPending_ = false;
    return {};
}

}  // namespace gw
