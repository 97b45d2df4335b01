// Any bytes given as a scenario script are read, checked whole and, when they
// pass, run against the runner's tiny test game. A run ends in one of the
// documented exit statuses with its messages, never in an escaping exception.
//
// A script may rightly wait for hours of game time, so this host stops a run
// after a fixed number of frames, as if the game had thrown (exit status 3).
#include "FakeGame.h"
#include "engine/System.h"
#include "scenario/Runner.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr int kFrameBudget = 600; // ten seconds of frames

class FrameBudget : public engine::System {
public:
    void beginFrame(double /*realTime*/) override {
        // First thing of a frame, so the game is left between two frames.
        if (++frames_ > kFrameBudget) throw std::runtime_error("the fuzzing host's frame budget is spent");
    }

private:
    int frames_ = 0;
};

class FuzzHost : public scenario::test::FakeHost {
public:
    FuzzHost() { runtime().addSystem(std::make_unique<FrameBudget>()); }
};

bool endsWithPrefsLine(std::string_view out) {
    if (!out.ends_with("}\n")) return false;
    const std::size_t lineStart = out.rfind('\n', out.size() - 2);
    return out.substr(lineStart == std::string_view::npos ? 0 : lineStart + 1).starts_with("prefs\t{");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    FuzzHost host;
    std::ostringstream out, err;
    const int status = scenario::runScenarioText(script, "fuzz.scenario", host, {}, out, err);

    // The statuses and messages of Runner.h: a bad script prints nothing on
    // `out`; a run that began ends `out` with the store; every failure says
    // where it happened.
    if (status < 0 || status > 3) std::abort();
    if ((status == 0) != err.str().empty()) std::abort();
    if (!err.str().empty() && !err.str().starts_with("fuzz.scenario:")) std::abort();
    if (!out.str().empty() && !endsWithPrefsLine(out.str())) std::abort();
    if (status != 2 && out.str().empty()) std::abort();
    return 0;
}
