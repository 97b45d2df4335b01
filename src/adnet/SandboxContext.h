#pragma once
// What a sandbox network shares with the objects it hands out: the worker that
// times every callback, the script, the trace, the response counter and the
// screen that shows ads to a viewer (none for a network without one). Ads
// keep it alive; callbacks waiting in the worker hold it weakly, so nothing
// the worker holds keeps the worker alive. Main thread only, apart from the
// worker and the script, which guard themselves.
#include "adnet/AdSlot.h"
#include "adnet/AdTypes.h"
#include "adnet/SandboxScript.h"
#include "adnet/SandboxWorker.h"
#include "engine/Trace.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace adnet {

class SandboxScreen;

struct SandboxContext {
    std::shared_ptr<SandboxWorker> worker;
    std::shared_ptr<const SandboxScript> script;
    const engine::Trace& trace;
    std::uint64_t responses = 0;
    std::shared_ptr<SandboxScreen> screen = nullptr;

    // "ad SLOT load UNIT"
    void traceLoad(AdSlot slot, std::string_view unit) const;
    // "ad SLOT show", "ad SLOT hide", "ad SLOT destroy"
    void traceCall(AdSlot slot, std::string_view call) const;
    // Numbered in request order, so a script gives the same ids on every run.
    ResponseInfo nextResponse(const std::string& adUnitId);
};

// Calls an event handler if one is attached. The handler is copied first: it
// may replace the owner's handlers while it runs.
template <class Handler, class... Args>
void fire(const Handler& handler, const Args&... args) {
    if (!handler) return;
    const Handler running = handler;
    running(args...);
}

} // namespace adnet
