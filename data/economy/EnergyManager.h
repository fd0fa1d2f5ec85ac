#pragma once
// EnergyManager: the run energy (0..5; a run spends one unit, each spent unit returns when its
// cooldown ends). Local mode keeps the count and a chain of cooldowns in the preferences store;
// season mode shows and advances the backend's figures from the last statistics and sends run
// attempts and berries-for-energy refills to the backend. It publishes through its notification
// fields, runs at most one cooldown timer (a routine on this component) and writes "full_energy"
// for the notification scheduler. Time is the server clock. Scene-lifetime singleton component;
// main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "core/singletons/SingletonComponent.h"
#include "data/economy/LocalEnergy.h"
#include "engine/core/MulticastEvent.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "net/Cooldown.h"

namespace net {
struct SecureRunAttemptResponse;
struct SecureExchangeBerriesToEnergyResponse;
} // namespace net

namespace DudirIvazidazi::Managers {

class EnergyManager final
    : public engine::ComponentOf<EnergyManager, Selvane::SingletonComponent<EnergyManager>> {
public:
    static constexpr std::int32_t kMaxEnergy = 5;
    // Berries paid for one refill.
    static constexpr std::int32_t EnergyRefillPrice = 50;

    // The newly published energy.
    engine::MulticastEvent<std::int32_t> EnergyUpdated;
    // Once a second while a cooldown runs: the seconds left until the next unit.
    engine::MulticastEvent<std::int32_t> CooldownUpdated;
    // A run was refused for lack of energy (season mode) or the run attempt failed.
    engine::MulticastEvent<> RequestRunFailedByEnergy;
    // The backend refused a refill because the next purchase time has not come.
    engine::MulticastEvent<> RefillFailedByTime;
    // A refill failed for any other reason, or the player holds fewer than 50 berries.
    engine::MulticastEvent<> RefillFailedByBerries;

    // Subscribes to statistics updates and season switches (once), then, in local mode, loads
    // the local record and publishes it.
    void Init();

    // The published energy, always within 0..5.
    std::int32_t CurrentEnergy() const { return m_currentEnergy; }
    std::int32_t MaxEnergy() const { return kMaxEnergy; }
    // Seconds until the earliest cooldown ends, never below 0. Also writes "full_energy" when
    // cooldowns exist, and shows a local record of 0 energy without cooldowns as full.
    std::int32_t CooldownTimeLeft();
    // Season mode only: the last statistics' next purchase time has come.
    bool IsAllowToBuyEnergy() const;

    // Spends one unit for a run. Either callback may be empty.
    void RequestRun(std::function<void()> onSuccess, std::function<void()> onFail);
    // Buys energy for 50 berries through the backend. Either callback may be empty.
    void RequestRefillEnergy(std::function<void()> onSuccess, std::function<void()> onFail);

    // The watched-adverts counter back to 0 / one up; both save the player data.
    void ResAdWatched();
    void IncAdWatched();

protected:
    void OnDestroy() override;

private:
    bool SeasonMode() const;
    void Publish(std::int32_t value);
    void LoadLocalEnergy();
    void WriteLocalEnergy();
    void AddLocalCooldown();
    std::int32_t GetNextEnergyTime();
    void RestartCooldownTimer();
    void StopTimer();
    engine::Routine CooldownTimer(std::int32_t t);
    void RestoreEnergyUnit(std::int32_t t);

    void OnStatsUpdated();
    void HandleSeasonSwitched();
    void OnRunAttemptSucceeded(const net::SecureRunAttemptResponse& response,
                               const std::function<void()>& onSuccess);
    void OnRunAttemptFailed(std::int64_t code, const std::function<void()>& onFail);
    void OnRefillSucceeded(const std::function<void()>& onSuccess);
    void OnRefillFailed(std::int64_t code, const std::function<void()>& onFail);

    engine::RoutineHandle m_timerRoutine;
    // Counts timer starts, so that a start nested in a routine's first step is not overwritten.
    std::uint64_t m_timerGeneration = 0;
    LocalEnergy m_localEnergy;
    std::int32_t m_currentEnergy = 0;
    bool m_subscribed = false;
};

} // namespace DudirIvazidazi::Managers
