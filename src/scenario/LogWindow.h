#pragma once
// The lines written since the last expectation that read them (or the start):
// the log lines for `expect log` / `expect no-log`, and the trace events for
// `expect trace` / `expect no-trace`.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

struct LoggedLine {
    double time; // real seconds since the start
    std::string text;
};

class LogWindow {
public:
    void add(double time, std::string_view text) { lines_.push_back({time, std::string(text)}); }
    // The first line of exactly `text`, or nullptr.
    const LoggedLine* find(std::string_view text) const {
        auto it = std::find_if(lines_.begin(), lines_.end(), [&](const LoggedLine& l) { return l.text == text; });
        return it == lines_.end() ? nullptr : &*it;
    }
    std::size_t size() const { return lines_.size(); }
    void clear() { lines_.clear(); }

private:
    std::vector<LoggedLine> lines_;
};

} // namespace scenario
