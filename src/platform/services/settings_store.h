#pragma once
// The game's persistent key-value store of integers and strings, kept in one SQLite file.
//
// Reads and writes work on memory: the file's contents are loaded at Open, Set/Delete change
// memory only, and Save commits every pending change in one transaction. A crash, a killed process
// or a failed Save therefore leaves the file with all of a Save's changes or none of them.
// A store is used from one thread.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/result.h"

namespace gw {

namespace settings_detail {
struct Database;  // the SQLite connection and its prepared statements
}

class SettingsStore {
public:
    // Opens (or creates) the database file at `path`. Never throws and never returns null:
    // - a missing file starts empty (the file is created at once);
    // - a corrupt or unusable file (not a database, failed integrity check, unreadable table,
    //   a kv table of the wrong shape) is renamed to "<path>.corrupt-<n>" with the lowest free n,
    //   together with its journal, and the store starts empty with a fresh file; one log line
    //   names both paths;
    // - when no file can be used (it cannot be created, moved aside or is locked by another
    //   process), the store keeps its values in memory only; one log line says so.
    static std::unique_ptr<SettingsStore> Open(const std::string& path, Log& log);
    // A store with no file: Save always succeeds and writes nothing.
    static std::unique_ptr<SettingsStore> InMemory(Log& log);
    // $XDG_DATA_HOME/groundworks/settings.db, or ~/.local/share/groundworks/settings.db when
    // XDG_DATA_HOME is unset or relative. Creates the directories (failure shows up at Open).
    static std::string DefaultPath();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Reads see the loaded values plus every pending change. A key holding the other type
    // reads as the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const;
    // All keys, sorted bytewise.
    std::vector<std::string> Keys() const;

    // In memory until Save. Keys and strings may hold any bytes, including NUL.
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Commits every pending change in one transaction. On failure nothing reaches the file, the
    // error carries SQLite's message, and the pending changes are kept so a later Save retries them.
    // A store without a file drops its pending changes and succeeds.
    Status Save();
    bool HasPendingChanges() const { return deleteAllPending_ || !pending_.empty(); }

    // False for InMemory and for a store that fell back to memory at Open.
    bool HasFile() const { return db_ != nullptr; }
    // The path given to Open (empty for InMemory).
    const std::string& Path() const { return path_; }

private:
    using Value = std::variant<int, std::string>;
    using Database = settings_detail::Database;

    SettingsStore();
    void Set(const std::string& key, Value value);

    std::string path_;
    std::unique_ptr<Database> db_;
    std::map<std::string, Value> values_;
    // nullopt marks a deletion. A pending DeleteAll runs before these.
    std::map<std::string, std::optional<Value>> pending_;
    bool deleteAllPending_ = false;
};

}  // namespace gw
