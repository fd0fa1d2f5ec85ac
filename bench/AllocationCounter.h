#pragma once
// Counts heap allocations of the whole program by replacing the global allocation functions, and
// records the largest single request made on a thread while a LargestAllocationWatch is open
// there (for tests that prove a reader never allocates more than its input justifies). Include
// it in exactly one source file of a program (each benchmark program is one file; a test
// program picks one of its files).
//
// To find where a measured stretch allocates, open an AllocationStackWatch around it: it keeps
// the call stack of every allocation made on its thread while it is open and, when it closes,
// prints the most frequent stacks to stderr as module+offset lines; turn them into names with
//   addr2line -f -C -i -e <module> <offset>...
// (a build with debug information, e.g. RelWithDebInfo, also names the inlined calls).

#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The distinct allocation stacks seen while a watch is open, in fixed storage (recording must not
// allocate). Stacks beyond the table's room are counted, not kept.
struct AllocationStackTable {
    static constexpr int kDepth = 24;
    static constexpr int kStacks = 512;
    struct Stack {
        void* frames[kDepth];
        int depth;
        std::uint64_t count;
    };
    Stack stacks[kStacks];
    int used = 0;
    std::uint64_t unkept = 0;

    void Record() {
        void* frames[kDepth];
        const int depth = ::backtrace(frames, kDepth);
        for (int i = 0; i < used; ++i)
            if (stacks[i].depth == depth &&
                std::memcmp(stacks[i].frames, frames, sizeof(void*) * static_cast<std::size_t>(depth)) == 0) {
                ++stacks[i].count;
                return;
            }
        if (used == kStacks) {
            ++unkept;
            return;
        }
        Stack& stack = stacks[used++];
        std::memcpy(stack.frames, frames, sizeof(void*) * static_cast<std::size_t>(depth));
        stack.depth = depth;
        stack.count = 1;
    }
};
inline thread_local AllocationStackTable* t_allocationStacks = nullptr;
inline thread_local bool t_recordingStack = false;

inline void RecordAllocationStack() {
    if (!t_allocationStacks || t_recordingStack)
        return;
    t_recordingStack = true;
    t_allocationStacks->Record();
    t_recordingStack = false;
}

class AllocationStackWatch {
public:
    explicit AllocationStackWatch(int printed = 80) : m_printed(printed) {
        void* warm[2];
        ::backtrace(warm, 2); // the first call loads the unwinder, which allocates
        m_table = static_cast<AllocationStackTable*>(std::calloc(1, sizeof(AllocationStackTable)));
        t_allocationStacks = m_table;
    }
    ~AllocationStackWatch() {
        t_allocationStacks = nullptr;
        if (!m_table)
            return;
        std::uint64_t total = m_table->unkept;
        for (int i = 0; i < m_table->used; ++i)
            total += m_table->stacks[i].count;
        std::fprintf(stderr, "allocation stacks: %llu allocations, %d distinct stacks (%llu not kept)\n",
                     static_cast<unsigned long long>(total), m_table->used,
                     static_cast<unsigned long long>(m_table->unkept));
        for (int printed = 0; printed < m_printed; ++printed) {
            AllocationStackTable::Stack* most = nullptr;
            for (int i = 0; i < m_table->used; ++i)
                if (m_table->stacks[i].count > 0 && (!most || m_table->stacks[i].count > most->count))
                    most = &m_table->stacks[i];
            if (!most)
                break;
            std::fprintf(stderr, "%llu allocations at:\n", static_cast<unsigned long long>(most->count));
            for (int f = 0; f < most->depth; ++f) {
                Dl_info info{};
                if (::dladdr(most->frames[f], &info) && info.dli_fname)
                    std::fprintf(stderr, "  %s 0x%zx\n", info.dli_fname,
                                 static_cast<std::size_t>(static_cast<char*>(most->frames[f]) -
                                                          static_cast<char*>(info.dli_fbase)) - 1);
                else
                    std::fprintf(stderr, "  ? %p\n", most->frames[f]);
            }
            most->count = 0;
        }
        std::free(m_table);
    }
    AllocationStackWatch(const AllocationStackWatch&) = delete;
    AllocationStackWatch& operator=(const AllocationStackWatch&) = delete;

private:
    AllocationStackTable* m_table = nullptr;
    int m_printed;
};
} // namespace bench

// g++ cannot see that these replacements pair up.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (bench::t_allocationWatchOpen && size > bench::t_largestAllocation)
        bench::t_largestAllocation = size;
    bench::RecordAllocationStack();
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
    bench::RecordAllocationStack();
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
