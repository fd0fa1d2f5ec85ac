#include "engine/object/ObjectHeap.h"

#include <mutex>
#include <new>

#include "engine/core/AddressSanitizer.h"

namespace engine::object_heap {
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kLargest / kGranule;
constexpr std::size_t kSlabBytes = 64 * 1024;
constexpr std::align_val_t kSlabAlignment{64};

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
};

// Never destroyed: objects that outlive static destruction still free into it.
Heap& TheHeap() {
    static Heap* heap = new Heap;
    return *heap;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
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
        auto* slab = static_cast<std::byte*>(::operator new(kSlabBytes, kSlabAlignment));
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
