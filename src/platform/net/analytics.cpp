/*
 * Keeps events and user properties in memory and passes each as a JSON line to a worker thread
 * that appends it to a file. Append queues the line, Work writes it, and error texts come back
 * through failures_ for FrameBegin to log. The mutex guards the path, the queue, the failures and
 * the two flags. The remembered events and properties are used without it, so they belong to the
 * calling thread.
 */
#include "platform/net/analytics.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/core/engine.h"
#include "platform/services/settings_store.h"

namespace gw {

namespace {

std::string UtcNow() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// Empty on success, else why the line could not be written.
std::string AppendLine(const std::string& path, const std::string& line) {
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) return std::strerror(errno);
    bool ok = std::fputs(line.c_str(), f) >= 0 && std::fputc('\n', f) != EOF;
    int err = errno;
    // The close comes first in the condition so that it runs even after a failed write. Buffered
    // text may only reach the disk here, so its result counts too.
    ok = std::fclose(f) == 0 && ok;
    return ok ? std::string() : std::strerror(err ? err : errno);
}

}  // namespace

const char* AnalyticsGenderName(AnalyticsGender g) {
    switch (g) {
        case AnalyticsGender::Male: return "Male";
        case AnalyticsGender::Female: return "Female";
        case AnalyticsGender::Unknown: return "Unknown";
    }
    return "Unknown";
}

Analytics::Analytics(Engine& engine) : log_(engine.log()) {}

Analytics::~Analytics() { Stop(); }

std::string Analytics::DefaultPath() {
    return (std::filesystem::path(SettingsStore::DefaultPath()).parent_path() / "analytics.jsonl").string();
}

void Analytics::SetOutputFile(std::string path) {
    std::lock_guard lock(mutex_);
    path_ = std::move(path);
    // The thread starts with the first real path and is kept for later ones; without a path there
    // is none.
    if (!path_.empty() && !worker_.joinable()) worker_ = std::thread([this] { Work(); });
}

void Analytics::LogEvent(const std::string& name, const nlohmann::json& parameters) {
    events_.push_back(name);
    Append({{"time", UtcNow()}, {"name", name}, {"parameters", parameters}});
}

void Analytics::SetUserGender(AnalyticsGender gender) {
    gender_ = gender;
    Append({{"time", UtcNow()}, {"user_property", "gender"}, {"value", AnalyticsGenderName(gender)}});
}

void Analytics::SetUserBirthYear(int year) {
    birthYear_ = year;
    Append({{"time", UtcNow()}, {"user_property", "birth_year"}, {"value", year}});
}

void Analytics::Append(nlohmann::json line) {
    std::lock_guard lock(mutex_);
    if (path_.empty()) return;
    // The path travels with the line, so lines already queued still go to the old file after
    // SetOutputFile.
    queue_.emplace_back(path_, line.dump());
    wake_.notify_one();
}

void Analytics::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Stopping ends the loop only once the queue is empty: with three lines waiting, all three
        // are tried first.
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything is written
        auto [path, line] = std::move(queue_.front());
        queue_.pop_front();
        // While the lock is released the line is no longer in the queue and may not be in the
        // file. This flag keeps Flush waiting for it.
        busy_ = true;
        lock.unlock();
        std::string error = AppendLine(path, line);
        lock.lock();
        busy_ = false;
        if (!error.empty()) failures_.push_back("analytics: cannot write to " + path + ": " + error);
        idle_.notify_all();
    }
}

void Analytics::Flush() {
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !worker_.joinable() || (queue_.empty() && !busy_); });
    }
    // Called after the lock is released, because FrameBegin takes the same mutex.
    FrameBegin();
}

void Analytics::FrameBegin() {
    std::vector<std::string> failures;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole list reports each failure once and keeps logging outside the lock.
        failures.swap(failures_);
    }
    for (auto& f : failures) log_.Write(f);
}

void Analytics::Stopping() { Stop(); }

void Analytics::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        wake_.notify_one();
    }
    // Joined without the lock, which the worker needs to finish. A second call finds nothing to
    // join.
    if (worker_.joinable()) worker_.join();
}

}  // namespace gw
