#pragma once
// Delayed and repeating calls of behaviours' own operations, in game time.
// A call due in a frame runs in that frame's delayed-call pass; calls
// scheduled during the pass wait for the next one.
#include "engine/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;
struct Operation;

class Invoker {
public:
    void schedule(Behaviour& target, std::string_view operation, double now, double delay, double interval);
    void cancel(const Behaviour& target, std::string_view operation);
    void cancelAll(const Behaviour& target);
    bool pending(const Behaviour& target, std::string_view operation) const;
    // Runs every call due at `now` (earliest first), in game time.
    void run(double now);
    std::size_t size() const { return calls_.size(); }

private:
    struct Call {
        Ref<Behaviour> target;
        const Behaviour* owner; // identity for cancel; never followed
        std::string name;
        const Operation* operation;
        double due;
        double interval; // < 0: once
        std::uint64_t order;
        bool cancelled = false;
    };
    std::vector<Call> calls_;
    std::vector<std::size_t> due_;
    std::uint64_t nextOrder_ = 0;
};

} // namespace engine
