#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "physics/Handle.h"

namespace physics {

// Values in reusable slots behind generation-checked handles. Freed slots are reused; the bumped
// generation makes old handles miss. Values may move when the map grows: keep addresses that
// must stay put (Bullet objects) behind unique_ptr.
template <class T, class Tag>
class SlotMap {
public:
    using Id = Handle<Tag>;

    Id insert(T value) {
        std::uint32_t index;
        if (free_.empty()) {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        } else {
            index = free_.back();
            free_.pop_back();
        }
        slots_[index].value.emplace(std::move(value));
        ++count_;
        return Id{index, slots_[index].generation};
    }

    bool erase(Id id) {
        if (!get(id)) return false;
        Slot& slot = slots_[id.index];
        slot.value.reset();
        if (++slot.generation == 0) slot.generation = 1; // 0 stays "never issued"
        free_.push_back(id.index);
        --count_;
        return true;
    }

    T* get(Id id) { return find(slots_, id); }
    const T* get(Id id) const { return find(slots_, id); }

    // The live id of a slot, for translating Bullet's back-references (slot indices).
    Id idAt(std::uint32_t index) const { return Id{index, slots_[index].generation}; }
    T& at(std::uint32_t index) { return *slots_[index].value; }

    template <class F>
    void forEach(F&& f) {
        for (std::uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].value) f(idAt(i), *slots_[i].value);
    }

    std::size_t size() const { return count_; }

private:
    template <class Slots>
    static auto find(Slots& slots, Id id) -> decltype(&*slots[0].value) {
        if (id.index >= slots.size()) return nullptr;
        auto& slot = slots[id.index];
        return slot.generation == id.generation && slot.value ? &*slot.value : nullptr;
    }

    struct Slot {
        std::optional<T> value;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t count_ = 0;
};

} // namespace physics
