#include "scenario/RunContext.h"

#include <algorithm>

#include "scenario/ExitStatus.h"
#include "scenario/Host.h"
#include "scenario/Output.h"

#include <cmath>

namespace scenario {

RunContext::RunContext(Host& host, std::shared_ptr<Output> output, bool trace)
    : host_(host), runtime_(host.runtime()), output_(std::move(output)), trace_(trace) {}

long RunContext::framesFor(double seconds) {
    // Beyond about 30,000 years of frames the count would not fit; such a wait
    // is as good as endless, so it is held there rather than wrapping to none.
    constexpr double kLongest = 1e12;
    return std::lround(std::min(seconds, kLongest) * kFramesPerSecond);
}

void RunContext::frame() {
    runtime_.frame();
    host_.afterFrame();
}

void RunContext::frames(long count) {
    for (long i = 0; i < count; ++i) frame();
}

bool RunContext::framesUntil(long limit, const std::function<bool()>& done) {
    for (long i = 0; i < limit; ++i) {
        frame();
        if (done()) return true;
    }
    return false;
}

void RunContext::startGame(std::optional<int> buildIndex) {
    Output::listenToTrace(output_, runtime_, trace_);
    host_.start(buildIndex);
}

LogWindow& RunContext::logWindow() { return output_->logWindow(); }
LogWindow& RunContext::traceWindow() { return output_->traceWindow(); }

void RunContext::fail(const std::string& message) { throw CommandFailure(exit_status::kNotHeld, message); }

void RunContext::misuse(const std::string& message) { throw CommandFailure(exit_status::kBadInput, message); }

} // namespace scenario
