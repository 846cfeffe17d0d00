#pragma once
// Analytics: custom events and user properties, each appended as one JSON line to a file
// (analytics.jsonl in the user data folder for the game; none in tests and scenarios, which read
// what was sent from here). Lines are written by a worker thread, so a slow disk never holds up a
// frame; a line that cannot be written is reported with one log line, on the main thread, and play
// goes on.
//
// A line: {"time": "2026-12-24T11:05:00Z", "name": "Level : 1", "parameters": {}} for an event,
// {"time": ..., "user_property": "gender", "value": "Male"} for a user property.
#include <condition_variable>
#include <deque>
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

private:
    void Append(nlohmann::json line);
    void Work();
    void Stop();

    Log& log_;
    std::vector<std::string> events_;
    std::optional<AnalyticsGender> gender_;
    std::optional<int> birthYear_;

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::string path_;
    std::deque<std::pair<std::string, std::string>> queue_;  // path, line
    std::vector<std::string> failures_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace gw
