#pragma once
// Analytics: custom events and user properties, each appended as one JSON line to a file
// (analytics.jsonl in the user data folder for the game; none in tests and scenarios, which read
// what was sent from here). Lines are written by a worker thread, so a slow disk never holds up a
// frame; a line that cannot be written is reported with one log line, on the main thread, and play
// goes on. A line is written whole or not at all (a full disk leaves no half line behind), and the
// engine's stop waits a bounded time for the lines still queued: a disk that hangs never keeps the
// game from ending.
//
// A line: {"time": "2026-12-24T11:05:00Z", "name": "Level : 1", "parameters": {}} for an event,
// {"time": ..., "user_property": "gender", "value": "Male"} for a user property.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine_system.h"

namespace gw {

class Engine;
class Log;

enum class AnalyticsGender { Male = 0, Female = 1, Unknown = 2 };
const char* AnalyticsGenderName(AnalyticsGender g);

class Analytics : public EngineSystem {
public:
    explicit Analytics(Engine& engine);
    ~Analytics() override;

    // Where lines go from now on; empty: nowhere. The game sets DefaultPath().
    void SetOutputFile(std::string path);
    static std::string DefaultPath();

    void LogEvent(const std::string& name, const nlohmann::json& parameters = nlohmann::json::object());
    void SetUserGender(AnalyticsGender gender);
    void SetUserBirthYear(int year);

    // What was sent this run.
    const std::vector<std::string>& events() const { return events_; }
    std::optional<AnalyticsGender> gender() const { return gender_; }
    std::optional<int> birthYear() const { return birthYear_; }

    // Waits until every line so far is written (tests).
    void Flush();
    void FrameBegin() override;
    void Stopping() override;

    // Writes one line to a file; empty on success, else why not. Tests put a slow or failing disk
    // here; set it before the output file.
    using LineWriter = std::function<std::string(const std::string& path, const std::string& line)>;
    void UseWriter(LineWriter writer);
    // How long the engine's stop waits for the lines still queued; then the worker is left to
    // finish (or hang) on its own, and exit goes on.
    double stopWaitSeconds = 2;

private:
    // What the game thread and the worker share; the worker keeps it alive if it outlives us.
    struct Outbox {
        std::mutex mutex;
        std::condition_variable wake, idle;
        std::string path;
        std::deque<std::pair<std::string, std::string>> queue;  // path, line
        std::vector<std::string> failures;
        LineWriter writer;
        bool busy = false;
        bool stopping = false;
        bool finished = false;
    };

    void Append(nlohmann::json line);
    static void Work(const std::shared_ptr<Outbox>& box);
    void Stop();

    Log& log_;
    std::vector<std::string> events_;
    std::optional<AnalyticsGender> gender_;
    std::optional<int> birthYear_;

    std::shared_ptr<Outbox> box_;
    std::thread worker_;
};

}  // namespace gw
