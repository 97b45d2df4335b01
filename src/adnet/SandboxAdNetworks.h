#pragma once
// Both sandbox networks as the host wires them: one worker, so that callbacks
// of the two keep one order, one script, and the screen a window front end
// draws the primary network's ads from. As an engine system it hands each
// frame's real time to the worker before the engine drains its queue.
#include "adnet/AdNetworks.h"
#include "adnet/SandboxPrimaryNetwork.h"
#include "adnet/SandboxScreen.h"
#include "adnet/SandboxScript.h"
#include "adnet/SandboxSecondaryNetwork.h"
#include "adnet/SandboxWorker.h"
#include "engine/MainThreadQueue.h"
#include "engine/Trace.h"

#include <memory>

namespace adnet {

class SandboxAdNetworks final : public AdNetworks {
public:
    // `queue` and `trace` must outlive this object and every ad it hands out.
    SandboxAdNetworks(engine::MainThreadQueue& queue, const engine::Trace& trace);

    void beginFrame(double realTime) override { advanceTo(realTime); }
    void advanceTo(double realSeconds) { worker_->advanceTo(realSeconds); }

    SandboxScript& script() { return *script_; }
    SandboxScreen& screen() { return *screen_; }
    SandboxPrimaryNetwork& primary() override { return primary_; }
    SandboxSecondaryNetwork& secondary() override { return secondary_; }
    SandboxWorker& worker() { return *worker_; }

private:
    std::shared_ptr<SandboxWorker> worker_;
    std::shared_ptr<SandboxScript> script_;
    std::shared_ptr<SandboxScreen> screen_;
    SandboxPrimaryNetwork primary_;
    SandboxSecondaryNetwork secondary_;
};

} // namespace adnet
