#pragma once
// A run's stdout: one line per event, "SECONDS\tKIND\tTEXT" with the real time
// since the start to three decimals, and last the "prefs" line. It listens to
// the runtime's log (and, on request, its trace) through sinks that outlive
// the run; the trace is always kept for `expect trace`, and printed only on
// request. Once the prefs line is out it is closed and they write nothing, so
// a game that logs while it is torn down cannot add lines after it.
#include "scenario/LogWindow.h"

#include <memory>
#include <ostream>
#include <string_view>

namespace engine {
class PrefStore;
class Runtime;
struct Time;
} // namespace engine

namespace scenario {

class Output {
public:
    Output(std::ostream& out, const engine::Time& time) : out_(out), time_(time) {}

    // Writes every log line of `runtime` (kinds "info" and "error") and keeps it in the log window.
    static std::shared_ptr<Output> listenToLog(std::ostream& out, engine::Runtime& runtime);
    // Keeps every trace event of `runtime` from now on in the trace window, and
    // with `print` also writes it (kind "trace").
    static void listenToTrace(const std::shared_ptr<Output>& output, engine::Runtime& runtime, bool print);

    void event(std::string_view kind, std::string_view text);
    // "prefs\t{JSON}": every stored key with its value, keys sorted; closes the output.
    void prefs(const engine::PrefStore& store);

    LogWindow& logWindow() { return window_; }
    LogWindow& traceWindow() { return traceWindow_; }

private:
    std::ostream& out_;
    const engine::Time& time_;
    LogWindow window_;
    LogWindow traceWindow_;
    bool closed_ = false;
};

} // namespace scenario
