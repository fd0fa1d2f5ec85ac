#pragma once
// TouchEventKind: the first entry of the Pack of every PostData event of TouchCtrl. The values
// are fixed (listeners compare them by value).

#include <cstdint>

namespace run {

enum class TouchEventKind : std::int32_t { Swipe = 0, TouchStart = 1, TouchEnd = 2 };

} // namespace run
