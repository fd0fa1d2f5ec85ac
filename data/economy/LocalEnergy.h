#pragma once
// LocalEnergy: the energy record of local (non-season) play, kept as compact JSON in the
// preferences store under "localEnergy": the energy count and the chain of running cooldowns.
// A plain value owned by the energy manager; main thread only.

#include <cstdint>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "net/Cooldown.h"

namespace DudirIvazidazi::Managers {

struct LocalEnergy {
    std::int32_t CurrentEnergy = 5;
    std::vector<net::Cooldown> Cooldowns;

    ENGINE_JSON_DECLARE_RECORD(LocalEnergy)
};

} // namespace DudirIvazidazi::Managers
