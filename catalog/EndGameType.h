#pragma once
// EndGameType: the kinds of end-of-track platform a level can end on. Stored by number.

#include <cstdint>

#include "engine/text/EnumNames.h"

namespace run {

enum class EndGameType : std::int32_t {
    Unknown = 0,
    CatFight = 1,
};

ENGINE_ENUM_NAMES(EndGameType, Unknown, CatFight)

} // namespace run
