/*
 * Formats the trace lines and numbers the responses for the ads that share one context.
 */
#include "adnet/SandboxContext.h"

#include "adnet/SandboxValues.h"

#include <fmt/format.h>

namespace adnet {

void SandboxContext::traceLoad(AdSlot slot, std::string_view unit) const {
    if (trace.enabled()) trace.emit(fmt::format("ad {} load {}", slotName(slot), unit));
}

void SandboxContext::traceCall(AdSlot slot, std::string_view call) const {
    if (trace.enabled()) trace.emit(fmt::format("ad {} {}", slotName(slot), call));
}

ResponseInfo SandboxContext::nextResponse(const std::string& adUnitId) {
    // Incremented before use: a count of 0 gives sandbox-1 first, then sandbox-2.
    return {fmt::format("sandbox-{}", ++responses), std::string(sandbox::kAdSourceName), adUnitId};
}

} // namespace adnet
