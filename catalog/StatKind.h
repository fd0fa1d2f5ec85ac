#pragma once
// StatKind: the two run stats that gates raise or lower. Stored and passed by number.

#include <cstdint>

#include "engine/text/EnumNames.h"

namespace run {

enum class StatKind : std::int32_t {
    Power = 0,
    Health = 1,
};

ENGINE_ENUM_NAMES(StatKind, Power, Health)

} // namespace run
