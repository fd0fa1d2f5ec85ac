#include "engine/log/Log.h"
#include "run/leader/LeaderHero.h"

namespace run {

// The coin magnet arrives with the magnet component; until then a pickup only logs.
void LeaderHero::InstallMagnet(float) {
    engine::Log::Warning("LeaderHero: no coin magnet in this build");
}

MagneticBehaviour* LeaderHero::magnet() const {
    return nullptr;
}

} // namespace run
