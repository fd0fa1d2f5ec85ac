#include "engine/object/ObjectHeap.h"

#include <cstdint>
#include <mutex>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "engine/core/AddressSanitizer.h"

namespace engine::object_heap {
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kLargest / kGranule;
constexpr std::size_t kSlabBytes = 64 * 1024;
// Slabs are cut from regions of one large page each (2 MB at a 2 MB boundary), which the system
// is asked to back with a large page: a frame's walks over tens of thousands of objects then need
// one address translation per region instead of one per 4 KB page, and in a large level those
// translations had cost as much as the walks themselves.
constexpr std::size_t kRegionBytes = 2 * 1024 * 1024;
static_assert(kRegionBytes % kSlabBytes == 0);

struct FreeSlot {
    FreeSlot* next;
};

struct SizeClass {
    FreeSlot* freed = nullptr;
    std::byte* next = nullptr; // the rest of the newest slab
    std::byte* end = nullptr;
};

struct Heap {
    std::mutex mutex;
    SizeClass classes[kClasses];
    std::byte* regionNext = nullptr; // the rest of the newest region
    std::byte* regionEnd = nullptr;
};

// Never destroyed: objects that outlive static destruction still free into it.
Heap& TheHeap() {
    static Heap* heap = new Heap;
    return *heap;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

// A new region, never given back. Where the system has no large pages (or refuses them), the
// region is plain memory and only the advice is lost.
std::byte* NewRegion() {
#if defined(__linux__)
    // Twice the size is reserved so that an aligned region lies within it; the rest is returned.
    void* reserved = mmap(nullptr, 2 * kRegionBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (reserved == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(reserved);
    const std::uintptr_t aligned = (start + kRegionBytes - 1) & ~(std::uintptr_t{kRegionBytes} - 1);
    if (aligned > start)
        munmap(reserved, aligned - start);
    if (const std::uintptr_t tail = start + 2 * kRegionBytes - (aligned + kRegionBytes); tail > 0)
        munmap(reinterpret_cast<void*>(aligned + kRegionBytes), tail);
    auto* region = reinterpret_cast<std::byte*>(aligned);
    madvise(region, kRegionBytes, MADV_HUGEPAGE);
    return region;
#else
    return static_cast<std::byte*>(::operator new(kRegionBytes, std::align_val_t{kRegionBytes}));
#endif
}

// The next slab of the current region (a new region when it is used up). The heap's lock is held.
std::byte* NewSlab(Heap& heap) {
    if (heap.regionNext == heap.regionEnd) {
        heap.regionNext = NewRegion();
        heap.regionEnd = heap.regionNext + kRegionBytes;
    }
    std::byte* slab = heap.regionNext;
    heap.regionNext += kSlabBytes;
    return slab;
}

bool Pooled(std::size_t size) {
    return !kAddressSanitized && size != 0 && size <= kLargest;
}

} // namespace

void* Allocate(std::size_t size) {
    if (!Pooled(size))
        return ::operator new(size);
    Heap& heap = TheHeap();
    SizeClass& sizeClass = heap.classes[ClassOf(size)];
    const std::size_t slot = (ClassOf(size) + 1) * kGranule;
    std::lock_guard lock(heap.mutex);
    if (FreeSlot* reused = sizeClass.freed) {
        sizeClass.freed = reused->next;
        return reused;
    }
    if (sizeClass.next == nullptr || static_cast<std::size_t>(sizeClass.end - sizeClass.next) < slot) {
        std::byte* slab = NewSlab(heap);
        sizeClass.next = slab;
        sizeClass.end = slab + kSlabBytes / slot * slot;
    }
    void* memory = sizeClass.next;
    sizeClass.next += slot;
    return memory;
}

void Free(void* memory, std::size_t size) noexcept {
    if (memory == nullptr)
        return;
    if (!Pooled(size)) {
        ::operator delete(memory);
        return;
    }
    Heap& heap = TheHeap();
    SizeClass& sizeClass = heap.classes[ClassOf(size)];
    std::lock_guard lock(heap.mutex);
    sizeClass.freed = ::new (memory) FreeSlot{sizeClass.freed};
}

} // namespace engine::object_heap
