#pragma once

#include <cstdint>
#include <span>
#include <vector>

class btDispatcher;

namespace physics {

// Turns Bullet's contact manifolds into "began touching" pairs, read after the step so that no
// caller code ever runs inside Bullet. Bullet reports one pair in several manifolds (compound
// children) and several points per manifold, and keeps a manifold alive for a few steps after
// the bodies part, so pairs are de-duplicated and diffed against the previous step.
//
// Touching: a pair begins touching when a point reaches distance <= 0 and stays touching while
// Bullet keeps any point for it (until the bodies are apart by its contact-breaking threshold,
// 2 cm). The hysteresis keeps a resting contact, whose distance jitters around 0, from
// reporting anew each time the solver pushes it a hair apart.
//
// Bodies are known by their collision object's user index (the world's slot index). A pair of
// two triggers or two static bodies never counts.
class ContactTracker {
public:
    static constexpr int kStaticBody = 1; // user index 2 flag: created static

    void update(btDispatcher& dispatcher);
    std::span<const std::uint64_t> began() const { return began_; }
    // Ends the contacts of a body leaving the world, so rejoining reports them anew.
    void forget(std::uint32_t index);

    static std::uint32_t low(std::uint64_t pair) { return static_cast<std::uint32_t>(pair >> 32); }
    static std::uint32_t high(std::uint64_t pair) { return static_cast<std::uint32_t>(pair); }

private:
    bool wasTouching(std::uint64_t pair) const;

    std::vector<std::uint64_t> touching_; // sorted, after the last step
    std::vector<std::uint64_t> next_;     // scratch for the step being read
    std::vector<std::uint64_t> began_;
};

} // namespace physics
