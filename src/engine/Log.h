#pragma once
// The game's log: one line per event, at information or error level.
// Sinks (the scenario runner's stdout, a test's recorder) subscribe. Lines
// written before the first sink arrives (while a session opens its store,
// say) are kept and handed to that sink, so start-up errors are not lost.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    void info(std::string_view text) const { write(LogLevel::Info, text); }
    void error(std::string_view text) const { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text) const {
        if (sinks_.empty()) {
            if (early_.size() < kEarlyLimit) early_.emplace_back(level, std::string(text));
            return;
        }
        for (const auto& sink : sinks_) sink(level, text);
    }
    void addSink(Sink sink) {
        for (const auto& [level, text] : early_) sink(level, text);
        early_.clear();
        sinks_.push_back(std::move(sink));
    }

private:
    static constexpr std::size_t kEarlyLimit = 1000;
    std::vector<Sink> sinks_;
    mutable std::vector<std::pair<LogLevel, std::string>> early_;
};

} // namespace engine
