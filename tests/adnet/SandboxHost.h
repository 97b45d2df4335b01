#pragma once
// A host loop as the engine runs it: each frame hands its real time to the
// sandbox, then drains the main-thread queue; test code acting as the game
// runs between frames. Everything the sandbox reports lands in one log of
// "FRAME TEXT" lines, trace lines included, and every callback checks that it
// runs on the main thread.
#include "adnet/SandboxAdNetworks.h"
#include "engine/MainThreadQueue.h"
#include "engine/Trace.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace adnet::test {

class SandboxHost {
public:
    // Counted: frame n runs at n/60 s. Accumulated: the host adds 1/60 s per
    // frame, as the engine's runtime does.
    enum class Clock { Counted, Accumulated };

    explicit SandboxHost(Clock clock = Clock::Counted) : clock_(clock) {
        trace_.setSink([this](std::string_view text) { record(fmt::format("trace {}", text)); });
    }

    void frame() {
        ++frame_;
        realTime_ = clock_ == Clock::Counted ? frame_ / 60.0 : realTime_ + 1.0 / 60.0;
        ads_.advanceTo(realTime_);
        queue_.drain();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }

    // For listeners: one log line, stamped with the frame it arrived in.
    void record(std::string_view text) {
        EXPECT_TRUE(queue_.onMainThread()) << text;
        log.push_back(fmt::format("{} {}", frame_, text));
    }
    auto recorder(std::string text) {
        return [this, text = std::move(text)] { record(text); };
    }

    SandboxAdNetworks& ads() { return ads_; }
    SandboxPrimaryNetwork& primary() { return ads_.primary(); }
    SandboxSecondaryNetwork& secondary() { return ads_.secondary(); }
    SandboxScript& script() { return ads_.script(); }
    int currentFrame() const { return frame_; }
    engine::MainThreadQueue& queue() { return queue_; }

    std::vector<std::string> log;

private:
    Clock clock_;
    int frame_ = 0;
    double realTime_ = 0.0;
    engine::MainThreadQueue queue_;
    engine::Trace trace_;
    SandboxAdNetworks ads_{queue_, trace_};
};

using Log = std::vector<std::string>;

inline void PrintTo(SandboxHost::Clock clock, std::ostream* os) {
    *os << (clock == SandboxHost::Clock::Counted ? "counted clock" : "accumulated clock");
}

} // namespace adnet::test
