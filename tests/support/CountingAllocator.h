#pragma once
// Counts the allocations made through operator new on the thread that asks,
// for tests that a frame path allocates nothing. Include it in exactly one
// source file of a test program: it replaces the global operator new.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace counting_allocator {

inline thread_local bool counting = false;
inline thread_local long allocations = 0;

// Counts this thread's allocations while it lives.
class Count {
public:
    Count() {
        counting_allocator::allocations = 0;
        counting = true;
    }
    ~Count() { counting = false; }
    Count(const Count&) = delete;
    Count& operator=(const Count&) = delete;
    long allocations() const { return counting_allocator::allocations; }
};

inline void* allocate(std::size_t size, std::size_t alignment) {
    if (counting) ++allocations;
    if (size == 0) size = 1;
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}

} // namespace counting_allocator

void* operator new(std::size_t size) { return counting_allocator::allocate(size, 0); }
void* operator new[](std::size_t size) { return counting_allocator::allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) {
    return counting_allocator::allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return counting_allocator::allocate(size, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
