#pragma once
// ObjectHeap: where game objects and components live. Memory comes in size classes (16-byte
// steps up to 1 KB) carved from 64 KB slabs, so objects of a size made one after another lie side
// by side and the frame's walks over them read memory in order, as over an array; a freed slot is
// reused by the next object of its class. Slabs are kept for the life of the process. Larger or
// over-aligned objects, and every object in address-sanitizer builds (so a use after the end is
// still reported), come from the general heap. Safe to call from any thread.

#include <cstddef>

namespace engine::object_heap {

void* Allocate(std::size_t size);
void Free(void* memory, std::size_t size) noexcept;

} // namespace engine::object_heap
