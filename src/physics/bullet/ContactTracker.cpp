/*
 * Each update gathers the pairs in contact into next_, compares them with touching_ from the
 * previous step to fill began_, then swaps the two lists. began_ therefore holds only the latest
 * update's new pairs.
 */
#include "physics/bullet/ContactTracker.h"

#include <algorithm>
#include <iterator>

#include <btBulletDynamicsCommon.h>

namespace physics {

namespace {

bool counts(const btCollisionObject& a, const btCollisionObject& b) {
    const bool bothTriggers = !a.hasContactResponse() && !b.hasContactResponse();
    const bool bothStatic =
        (a.getUserIndex2() & ContactTracker::kStaticBody) && (b.getUserIndex2() & ContactTracker::kStaticBody);
    return !bothTriggers && !bothStatic;
}

std::uint64_t pairKey(const btCollisionObject& a, const btCollisionObject& b) {
    const auto i = static_cast<std::uint32_t>(a.getUserIndex());
    const auto j = static_cast<std::uint32_t>(b.getUserIndex());
    // The smaller index goes in the upper half, so bodies 7 and 3 give the same key in either
    // order: low is 3, high is 7.
    return (std::uint64_t{std::min(i, j)} << 32) | std::max(i, j);
}

} // namespace

void ContactTracker::update(btDispatcher& dispatcher) {
    next_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject& a = *manifold->getBody0();
        const btCollisionObject& b = *manifold->getBody1();
        if (!counts(a, b)) continue;

        const std::uint64_t key = pairKey(a, b);
        bool touching = false;
        for (int p = 0; p < points && !touching; ++p) touching = manifold->getContactPoint(p).getDistance() <= 0.0f;
        // A pair that is already touching needs only a remaining point, whatever its distance.
        if (touching || wasTouching(key)) next_.push_back(key);
    }
    // unique drops only adjacent duplicates, and set_difference and the binary search in
    // wasTouching need sorted input.
    std::sort(next_.begin(), next_.end());
    next_.erase(std::unique(next_.begin(), next_.end()), next_.end());

    began_.clear();
    std::set_difference(next_.begin(), next_.end(), touching_.begin(), touching_.end(), std::back_inserter(began_));
    touching_.swap(next_);
}

void ContactTracker::forget(std::uint32_t index) {
    // erase_if keeps the order of what remains, so touching_ stays sorted for the next search.
    std::erase_if(touching_, [index](std::uint64_t pair) { return low(pair) == index || high(pair) == index; });
}

bool ContactTracker::wasTouching(std::uint64_t pair) const {
    return std::binary_search(touching_.begin(), touching_.end(), pair);
}

} // namespace physics
