#pragma once
// SplineData: one track section handed to the runner group: its spline, the lane's half-width and
// the end-marker flag. A zeroed record (no spline, 0, false) means "past the end of the track".
// The spline lives in the level's hierarchy; the handle reads as absent once it is destroyed.

#include "engine/object/Handle.h"
#include "engine/spline/Spline.h"

namespace run {

struct SplineData {
    engine::Handle<engine::Spline> Spline;
    // Half-width of the lane on this section, in world units.
    float DeltaDeviation = 0.0f;
    // True only on the marker appended after the last section when a platform is installed.
    bool EndGameSpline = false;
};

} // namespace run
