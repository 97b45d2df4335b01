/*
 * Creates one worker, script and screen and passes them to both networks; the declaration order of
 * the members makes them exist first.
 */
#include "adnet/SandboxAdNetworks.h"

namespace adnet {

SandboxAdNetworks::SandboxAdNetworks(engine::MainThreadQueue& queue, const engine::Trace& trace)
    : worker_(std::make_shared<SandboxWorker>(queue)),
      script_(std::make_shared<SandboxScript>()),
      screen_(std::make_shared<SandboxScreen>(worker_)),
      primary_(worker_, script_, trace, screen_),
      secondary_(worker_, script_, trace, screen_) {}

} // namespace adnet
