#pragma once
// Touch: one finger on the screen as the input snapshot of a frame reports it (a value; the
// snapshot owns the list). Positions are screen pixels, origin bottom left, y up; deltaPosition
// is the change since the previous frame's snapshot.

#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    std::int32_t fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};
};

} // namespace engine
