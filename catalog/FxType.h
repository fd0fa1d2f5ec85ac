#pragma once
// FxType: the kinds of particle effect the effects database holds. Stored by number; each kind
// appears at most once in the database.

#include <cstdint>

#include "engine/text/EnumNames.h"

namespace run {

enum class FxType : std::int32_t {
    None = 0,
    Sparkle = 1,
    GreenPuff = 2,
    ArrowShot = 3,
    Fireball = 4,
    FireballExplosion = 5,
    Blood = 6,
    BloodBig = 7,
    NovaMissileBlue = 8,
    MetaUpgrade = 9,
    SeasonObstacle = 10,
};

ENGINE_ENUM_NAMES(FxType, None, Sparkle, GreenPuff, ArrowShot, Fireball, FireballExplosion, Blood, BloodBig,
                  NovaMissileBlue, MetaUpgrade, SeasonObstacle)

} // namespace run
