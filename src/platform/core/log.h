#pragma once
// The game's log: one plain line per call. Sinks see every line as it is written
// (the scenario runner prints them, tests capture them). A line is written with its control
// characters escaped and, past kMaxLogLineBytes, cut (log_text.h).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

class Log {
public:
    using Sink = std::function<void(const std::string&)>;

    void Write(std::string_view line);
    // Returns an id for RemoveSink.
    int AddSink(Sink sink);
    void RemoveSink(int id);

    // Every line written since creation (or the last ClearLines).
    const std::vector<std::string>& Lines() const { return lines_; }
    void ClearLines() { lines_.clear(); }
    bool Contains(std::string_view line) const;
    int Count(std::string_view line) const;

private:
    std::vector<std::string> lines_;
    std::vector<std::pair<int, Sink>> sinks_;
    int nextSink_ = 1;
};

}  // namespace gw
