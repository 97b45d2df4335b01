#include "engine/Invoker.h"

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
// Frame times are sums of 1/60: allow for rounding when a delay is a whole number of frames.
constexpr double kEpsilon = 1e-6;
} // namespace

void Invoker::schedule(Behaviour& target, std::string_view operation, double now, double delay, double interval) {
    const TypeInfo* type = target.type();
    const Operation* op = type ? type->operation(operation) : nullptr;
    if (!op || !op->call)
        throw std::logic_error("delayed call of unknown operation " + std::string(operation) + " on " +
                               (type ? type->name : std::string("an undescribed class")));
    calls_.push_back(
        Call{Ref<Behaviour>(target), &target, std::string(operation), op, now + delay, interval, nextOrder_++});
}

void Invoker::cancel(const Behaviour& target, std::string_view operation) {
    for (Call& c : calls_)
        if (c.owner == &target && c.name == operation) c.cancelled = true;
}

void Invoker::cancelAll(const Behaviour& target) {
    for (Call& c : calls_)
        if (c.owner == &target) c.cancelled = true;
}

bool Invoker::pending(const Behaviour& target, std::string_view operation) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.owner == &target && c.name == operation && !c.cancelled && c.target;
    });
}

void Invoker::run(double now) {
    due_.clear();
    for (std::size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].cancelled && calls_[i].due <= now + kEpsilon) due_.push_back(i);
    std::sort(due_.begin(), due_.end(), [this](std::size_t a, std::size_t b) {
        const Call& x = calls_[a];
        const Call& y = calls_[b];
        return x.due != y.due ? x.due < y.due : x.order < y.order;
    });
    // Calls scheduled while running land at the end of calls_ and are not in due_.
    for (std::size_t i : due_) {
        Call& call = calls_[i];
        Behaviour* target = call.target.get();
        // An object marked for destruction takes no further part in the frame.
        if (call.cancelled || !target || target->gameObject().destroying()) continue;
        const Operation* op = call.operation;
        if (call.interval >= 0)
            call.due += std::max(call.interval, 1e-4);
        else
            call.cancelled = true;
        op->call(*target); // may push to calls_: `call` is not used after this line
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.target; });
}

} // namespace engine
