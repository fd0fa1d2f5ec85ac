#pragma once
// DatabaseKind: the game databases the DatabaseProvider is asked for. Fighters has no database
// and is refused like a number outside the list.

#include <cstdint>

#include "engine/text/EnumNames.h"

namespace run {

enum class DatabaseKind : std::int32_t {
    Sounds = 0,
    FX_Explosions = 1,
    GameParams = 2,
    Fighters = 3,
    Levels = 4,
};

ENGINE_ENUM_NAMES(DatabaseKind, Sounds, FX_Explosions, GameParams, Fighters, Levels)

} // namespace run
