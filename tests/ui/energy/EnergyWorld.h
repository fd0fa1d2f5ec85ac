#pragma once
// The stats world in season mode with the energy manager running on the backend's figures: a
// statistics update sets the energy and the one cooldown, on a server clock the test holds.

#include <cstdint>

#include "../stats/StatsWorld.h"
#include "data/economy/EnergyManager.h"
#include "net/ConnectionService.h"
#include "net/ServerTime.h"

namespace energy_test {

inline constexpr std::int64_t kNow = 1'710'075'600;

class EnergyWorld : public stats_test::StatsWorld {
protected:
    EnergyWorld() {
        net::ServerTime::Instance().SyncTime(kNow * 1000);
        SeasonOn();
        Energy().Init();
    }
    static DudirIvazidazi::Managers::EnergyManager& Energy() {
        return DudirIvazidazi::Managers::EnergyManager::Instance();
    }
    // The backend's figures: `energy` units, and when secondsLeft > 0 one cooldown ending then.
    static void SetEnergy(std::int32_t energy, std::int64_t secondsLeft = 0, std::int64_t nextPurchase = 0) {
        net::SecureGetStatsResponse stats;
        stats.result = net::SecureGetStatsResponse::Result{};
        stats.result->runner_energy = energy;
        if (secondsLeft > 0) {
            net::Cooldown cooldown;
            cooldown.start._seconds = static_cast<std::int32_t>(kNow - 60);
            cooldown.end._seconds = static_cast<std::int32_t>(kNow + secondsLeft);
            stats.result->runner_cooldowns.push_back(cooldown);
        }
        stats.result->next_purchase._seconds = static_cast<std::int32_t>(nextPurchase);
        net::ConnectionService::Instance().UpdateStatsResponse(stats);
    }
};

} // namespace energy_test
