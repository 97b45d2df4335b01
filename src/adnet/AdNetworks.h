#pragma once
// The two ad networks as the game finds them: an engine system that hands out
// the primary and the secondary client. Game code asks the runtime for this
// interface (runtime().system<adnet::AdNetworks>()) and never names an
// implementation, so the sandbox and a real client are interchangeable.
#include "adnet/PrimaryNetwork.h"
#include "adnet/SecondaryNetwork.h"
#include "engine/System.h"

namespace adnet {

class AdNetworks : public engine::System {
public:
    virtual PrimaryNetwork& primary() = 0;
    virtual SecondaryNetwork& secondary() = 0;
};

} // namespace adnet
