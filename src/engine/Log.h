#pragma once
// The game's log: one line per event, at information or error level.
// Sinks (the scenario runner's stdout, a test's recorder) subscribe; the log
// itself keeps nothing.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    void info(std::string_view text) const { write(LogLevel::Info, text); }
    void error(std::string_view text) const { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text) const {
        for (const auto& sink : sinks_) sink(level, text);
    }
    void addSink(Sink sink) { sinks_.push_back(std::move(sink)); }

private:
    std::vector<Sink> sinks_;
};

} // namespace engine
