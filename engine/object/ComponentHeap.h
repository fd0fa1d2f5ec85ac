#pragma once
// ComponentHeap: where components live. Memory comes in size classes (16-byte steps up to 1 KB)
// carved from 64 KB slabs, so components made one after another lie side by side and the frame's
// walk over them reads memory in order, as an array would; a freed slot is reused by the next
// component of its class. Slabs are kept for the life of the process. Larger or over-aligned
// components, and every component in address-sanitizer builds (so a use after the end is still
// reported), come from the general heap. Safe to call from any thread.

#include <cstddef>

namespace engine::component_heap {

void* Allocate(std::size_t size);
void Free(void* memory, std::size_t size) noexcept;

} // namespace engine::component_heap
