#pragma once
// Counts heap allocations of the whole program by replacing the global allocation functions, and
// records the largest single request made on a thread while a LargestAllocationWatch is open
// there (for tests that prove a reader never allocates more than its input justifies). Include
// it in exactly one source file of a program (each benchmark program is one file; a test
// program picks one of its files).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<std::uint64_t> g_allocations{0};
inline std::uint64_t AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

inline thread_local bool t_allocationWatchOpen = false;
inline thread_local std::size_t t_largestAllocation = 0;

class LargestAllocationWatch {
public:
    LargestAllocationWatch() {
        t_largestAllocation = 0;
        t_allocationWatchOpen = true;
    }
    ~LargestAllocationWatch() { t_allocationWatchOpen = false; }
    LargestAllocationWatch(const LargestAllocationWatch&) = delete;
    LargestAllocationWatch& operator=(const LargestAllocationWatch&) = delete;

    std::size_t Largest() const { return t_largestAllocation; }
};
} // namespace bench

// g++ cannot see that these replacements pair up.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (bench::t_allocationWatchOpen && size > bench::t_largestAllocation)
        bench::t_largestAllocation = size;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
// Every other plain form too, so that no block is made by one allocator and freed by another
// (the sanitizers' own forms would otherwise make the blocks that these deletes free).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (bench::t_allocationWatchOpen && size > bench::t_largestAllocation)
        bench::t_largestAllocation = size;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return ::operator new(size, tag);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop
