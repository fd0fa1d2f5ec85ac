#pragma once
// SplineData: one track section handed to the runner group: its spline, the lane's half-width and
// the end-marker flag. A zeroed record (no spline, 0, false) means "past the end of the track".
// The spline lives in the level's hierarchy; the handle reads as absent once it is destroyed.

#include <cstddef>

#include "engine/object/Handle.h"
#include "engine/object/ObjectHeap.h"
#include "engine/spline/Spline.h"

namespace run {

struct SplineData {
    engine::Handle<engine::Spline> Spline;
    // Half-width of the lane on this section, in world units.
    float DeltaDeviation = 0.0f;
    // True only on the marker appended after the last section when a platform is installed.
    bool EndGameSpline = false;

    // Sections travel boxed, and a box keeps a record this size apart: its copy comes from the
    // object heap, so handing the runner a section mid-run asks nothing of the general heap.
    static void* operator new(std::size_t size) { return engine::object_heap::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { engine::object_heap::Free(memory, size); }
};

} // namespace run
