/*
 * Turns events and user properties into JSON lines and appends them to a file from a worker
 * thread, so the caller does not wait for the disk. Append puts lines into the shared Outbox and
 * Work takes them out in order; the Outbox mutex guards its path, writer, queue and flags. Write
 * errors travel back through the Outbox, and FrameBegin logs them on the thread that calls it.
 * Without worker threads, Append writes the line itself.
 */
#include "platform/net/analytics.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/off_frame.h"
#include "platform/net/analytics_file.h"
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

std::string WriteFailure(const std::string& path, const std::string& error) {
    return "analytics: cannot write to " + path + ": " + error;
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

Analytics::Analytics(Engine& engine) : log_(engine.log()), box_(std::make_shared<Outbox>()) {
    box_->writer = AppendWholeLine;
}

Analytics::~Analytics() { Stop(); }

std::string Analytics::DefaultPath() {
    return (std::filesystem::path(SettingsStore::DefaultPath()).parent_path() / "analytics.jsonl").string();
}

void Analytics::SetOutputFile(std::string path) {
    std::lock_guard lock(box_->mutex);
    box_->path = std::move(path);
    // The worker starts with the first non-empty path and is kept for later ones. It holds the
    // Outbox and not this object, since Stop may detach it and it can then outlive the Analytics.
    if (kWorkerThreads && !box_->path.empty() && !worker_.joinable()) worker_ = std::thread([box = box_] { Work(box); });
}

void Analytics::UseWriter(LineWriter writer) {
    std::lock_guard lock(box_->mutex);
    box_->writer = std::move(writer);
}

void Analytics::LogEvent(const std::string& name, const nlohmann::json& parameters) {
    // Recorded even when no output path is set, unlike the line below.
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
    std::lock_guard lock(box_->mutex);
    if (box_->path.empty()) return;
    if (!kWorkerThreads) {
        // No worker to hand it to: written now, a failure reported as the worker's are.
        if (std::string error = box_->writer(box_->path, line.dump()); !error.empty())
            box_->failures.push_back(WriteFailure(box_->path, error));
        return;
    }
    // The path travels with the line, so a later SetOutputFile does not redirect lines already
    // queued.
    box_->queue.emplace_back(box_->path, line.dump());
    box_->wake.notify_one();
}

void Analytics::Work(const std::shared_ptr<Outbox>& box) {
    std::unique_lock lock(box->mutex);
    for (;;) {
        box->wake.wait(lock, [&] { return box->stopping || !box->queue.empty(); });
        // With three lines queued at a stop request, the loop writes all three before it ends
        // here.
        if (box->queue.empty()) break;  // stopping, and everything is written
        auto [path, line] = std::move(box->queue.front());
        box->queue.pop_front();
        // The line has left the queue but is not written yet; busy lets Flush and Stop still count
        // it.
        box->busy = true;
        // Copied under the lock, because the write runs unlocked and UseWriter may replace the
        // writer meanwhile.
        const LineWriter write = box->writer;
        lock.unlock();
        std::string error = write(path, line);
        lock.lock();
        box->busy = false;
        if (!error.empty()) box->failures.push_back(WriteFailure(path, error));
        box->idle.notify_all();
    }
    box->finished = true;
    box->idle.notify_all();
}

void Analytics::Flush() {
    {
        std::unique_lock lock(box_->mutex);
        box_->idle.wait(lock, [this] { return !worker_.joinable() || (box_->queue.empty() && !box_->busy); });
    }
    FrameBegin();
}

void Analytics::FrameBegin() {
    std::vector<std::string> failures;
    {
        std::lock_guard lock(box_->mutex);
        failures.swap(box_->failures);
    }
    for (auto& f : failures) log_.Write(f);
}

void Analytics::Stopping() { Stop(); }

void Analytics::Stop() {
    // Stopping and the destructor both come here; once the worker is joined or detached, a second
    // call returns at once.
    if (!worker_.joinable()) return;
    std::unique_lock lock(box_->mutex);
    box_->stopping = true;
    box_->wake.notify_one();
    const bool finished = box_->idle.wait_for(lock, std::chrono::duration<double>(stopWaitSeconds),
                                              [this] { return box_->finished; });
    // Two lines queued and one being written count as 3.
    const size_t unwritten = box_->queue.size() + (box_->busy ? 1 : 0);
    lock.unlock();
    if (finished) {
        worker_.join();
        return;
    }
    // A disk that does not answer must not keep the game from ending.
    worker_.detach();
    log_.Write("analytics: " + std::to_string(unwritten) + " line(s) not written at exit: the file did not answer");
}

}  // namespace gw
