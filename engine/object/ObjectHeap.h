#pragma once
// ObjectHeap: where game objects and components live. Memory comes in size classes (16-byte
// steps up to 1 KB) carved from 64 KB slabs, so objects of a size made one after another lie side
// by side and the frame's walks over them read memory in order, as over an array; a freed slot is
// reused by the next object of its class. Slabs are cut from 2 MB regions the system is asked to
// back with large pages, and are kept for the life of the process. Larger or
// over-aligned objects, and every object in address-sanitizer builds (so a use after the end is
// still reported), come from the general heap. Safe to call from any thread. Allocator<T> hands
// the same memory to standard containers and shared records.

#include <cstddef>
#include <new>

namespace engine::object_heap {

void* Allocate(std::size_t size);
void Free(void* memory, std::size_t size) noexcept;

// An allocator for the small lists and records that come and go with objects (their life
// records, component lists, map nodes), so that making an object mid-run asks nothing of the
// general heap once the heap's slabs are there.
template <class T> struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U> Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        if (alignof(T) > alignof(std::max_align_t))
            return static_cast<T*>(::operator new(count * sizeof(T), std::align_val_t{alignof(T)}));
        return static_cast<T*>(Allocate(count * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t count) noexcept {
        if (alignof(T) > alignof(std::max_align_t))
            ::operator delete(memory, std::align_val_t{alignof(T)});
        else
            Free(memory, count * sizeof(T));
    }
    template <class U> bool operator==(const Allocator<U>&) const noexcept { return true; }
};

} // namespace engine::object_heap
