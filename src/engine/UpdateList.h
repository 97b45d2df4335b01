#pragma once
// The behaviours of one phase of the frame (update, lateUpdate or onGui) in
// the order they were woken, and of them the ones that take part: started, on
// a live object that is active in the hierarchy. That shorter list is built
// again only when the runtime's change count has moved (a behaviour woken or
// started, an object activated, deactivated, given another parent, marked for
// destruction or destroyed), so that an ordinary frame is a loop of calls.
// A change while the phase runs is seen before the next call: the rest of the
// phase then checks each behaviour as it comes, as if there were no list.
// `enabled` is a plain field nobody reports, so it is read at every call.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class UpdateList {
public:
    void add(Behaviour& behaviour) { all_.emplace_back(behaviour); }

    // Calls fn on each behaviour that takes part, in order. `changes` is the
    // runtime's count of changes, read again before every call. Behaviours
    // added while the phase runs wait for the next one.
    template <class Fn>
    void run(const std::uint64_t& changes, Fn&& fn) {
        if (builtAt_ != changes) rebuild(changes);
        count_ = all_.size();
        std::size_t k = 0;
        for (; k < live_.size() && builtAt_ == changes; ++k)
            if (Behaviour& b = *live_[k].behaviour; b.enabled) fn(b);
        // A change: on from the one after the last called, checking each.
        if (builtAt_ != changes) runChecked(k == 0 ? 0 : live_[k - 1].at + 1, fn);
    }

private:
    static bool takesPart(const Behaviour& b) {
        return b.started_ && !b.gameObject().destroying() && b.gameObject().activeInHierarchy();
    }

    void rebuild(std::uint64_t changes) {
        std::erase_if(all_, [](const Ref<Behaviour>& r) { return !r; });
        live_.clear();
        for (std::size_t i = 0; i < all_.size(); ++i)
            if (Behaviour* b = all_[i].get(); takesPart(*b)) live_.push_back({b, i});
        builtAt_ = changes;
    }

    template <class Fn>
    void runChecked(std::size_t from, Fn& fn) {
        for (std::size_t i = from; i < count_; ++i)
            if (Behaviour* b = all_[i].get(); b && b->enabled && takesPart(*b)) fn(*b);
    }

    struct Live {
        Behaviour* behaviour; // valid while builtAt_ is the runtime's count: nothing died since
        std::size_t at;       // its place in all_
    };
    std::vector<Ref<Behaviour>> all_;
    std::vector<Live> live_;
    std::uint64_t builtAt_ = ~std::uint64_t{0};
    std::size_t count_ = 0; // all_'s length when the phase began
};

} // namespace engine
