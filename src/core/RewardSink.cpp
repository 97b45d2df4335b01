/*
 * Finds the runtime's reward sink slot, or adds an empty one on first request.
 */
#include "core/RewardSink.h"

#include "engine/Runtime.h"

#include <memory>

namespace core {

RewardSinkSlot& rewardSinkSlot(engine::Runtime& runtime) {
    if (RewardSinkSlot* slot = runtime.sessionData<RewardSinkSlot>()) return *slot;
    return runtime.addSessionData(std::make_unique<RewardSinkSlot>());
}

} // namespace core
