#pragma once
// Where the ad manager and the secondary network's wrappers hand a payout:
// the active scene's reward dispatcher, seen through what they need of it.
// It says whether a format that does not pay by itself is to pay this time
// (`isRewarded`), and takes the payout. The dispatcher registers itself when
// it is created; the slot reads empty once its scene has ended.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SessionData.h"

namespace engine {
class Runtime;
}

namespace core {

class RewardSink {
public:
    virtual void RewardGranted() = 0;
    virtual bool rewardOwed() const = 0; // isRewarded
    virtual void setRewardOwed(bool owed) = 0;

protected:
    ~RewardSink() = default;
};

// One per session; the dispatcher made last.
class RewardSinkSlot : public engine::SessionData {
public:
    void set(engine::Component& owner, RewardSink& sink) {
        owner_ = owner;
        sink_ = &sink;
    }
    RewardSink* get() const { return owner_ ? sink_ : nullptr; }

private:
    engine::Ref<engine::Component> owner_;
    RewardSink* sink_ = nullptr; // valid while owner_ lives
};

RewardSinkSlot& rewardSinkSlot(engine::Runtime& runtime);
// The active scene's dispatcher, or nullptr when there is none.
inline RewardSink* rewardSink(engine::Runtime& runtime) { return rewardSinkSlot(runtime).get(); }

} // namespace core
