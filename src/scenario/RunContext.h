#pragma once
// What a running command may use: the game, the frame-stepping helpers, the
// log and trace windows, and the two ways to end the run.
#include "scenario/LogWindow.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {
class Runtime;
}

namespace scenario {

class Host;
class Output;

// Ends a run at the current line; the runner prints "FILE:LINE: <what()>".
class CommandFailure : public std::runtime_error {
public:
    CommandFailure(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

class RunContext {
public:
    static constexpr int kFramesPerSecond = 60;

    RunContext(Host& host, std::shared_ptr<Output> output, bool trace);

    Host& host() const { return host_; }
    engine::Runtime& runtime() const { return runtime_; }

    // Frames of `seconds` real time, rounded to the nearest frame.
    static long framesFor(double seconds);
    void frame();
    void frames(long count);
    // Runs frames until `done` holds after one of them, at most `limit`; whether it held.
    bool framesUntil(long limit, const std::function<bool()>& done);

    // Boots the game (the `start` command): the trace is recorded from here on,
    // and printed when the run asked for it.
    void startGame(std::optional<int> buildIndex);

    LogWindow& logWindow();
    LogWindow& traceWindow();

    // An expectation of the script does not hold: exit status 1. `message`
    // reads "expected …, found …".
    [[noreturn]] static void fail(const std::string& message);
    // The script asks for something that cannot be answered (an expectation
    // on a name several objects share): exit status 2.
    [[noreturn]] static void misuse(const std::string& message);

private:
    Host& host_;
    engine::Runtime& runtime_;
    std::shared_ptr<Output> output_;
    bool trace_;
};

} // namespace scenario
