#pragma once
// The engine's colour type lives in engine/core/Color.h; this header only forwards to it.
#include "engine/core/Color.h"
