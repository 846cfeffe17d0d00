#include "platform/core/log.h"

#include <algorithm>

#include "platform/core/log_text.h"

namespace gw {

void Log::Write(std::string_view line) {
    // One entry is one line of text, whatever data it quotes.
    lines_.push_back(Excerpt(line, kMaxLogLineBytes));
    // Copy: a sink may add or remove sinks.
    auto sinks = sinks_;
    for (auto& [id, sink] : sinks) sink(lines_.back());
}

int Log::AddSink(Sink sink) {
    sinks_.emplace_back(nextSink_, std::move(sink));
    return nextSink_++;
}

void Log::RemoveSink(int id) {
    std::erase_if(sinks_, [id](const auto& s) { return s.first == id; });
}

bool Log::Contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

int Log::Count(std::string_view line) const {
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace gw
