#pragma once
// PrefetchLines: asks the processor ahead of time for every cache line a block of memory covers,
// from the line its first byte lies in to the line of its last byte (objects start on any 16-byte
// boundary, so one may reach into a line past its size rounded up). For walks over objects that
// lie far apart, a few entries ahead of the one being worked on.

#include <cstddef>
#include <cstdint>

namespace engine {

inline void PrefetchLines(const void* start, std::size_t size) {
    const auto first = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t end = first + size;
    for (std::uintptr_t line = first & ~std::uintptr_t{63}; line < end; line += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

} // namespace engine
