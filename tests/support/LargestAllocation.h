#pragma once
// LargestAllocationWatch: the largest single heap request made on the calling thread while a
// watch is open, for tests that prove a reader never allocates more than its input justifies.
// It replaces the global allocation functions, so include this header in exactly one source file
// of a test program. Other threads and closed watches are not recorded.

#include <cstddef>
#include <cstdlib>
#include <new>

namespace testing_support {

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

} // namespace testing_support

// g++ cannot see that these replacements pair up.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (testing_support::t_allocationWatchOpen && size > testing_support::t_largestAllocation)
        testing_support::t_largestAllocation = size;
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
#pragma GCC diagnostic pop
