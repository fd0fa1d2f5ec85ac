#pragma once
// ObjectArray: the argument array that screens, widgets and the UI controller pass to each other:
// boxed values read by position, in the order each operation lists. A plain value.

#include <vector>

#include "engine/core/Boxed.h"

namespace ui {

using engine::ObjectArray;

} // namespace ui
