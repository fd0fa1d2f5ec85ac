/*
 * Tracks run energy from one of two sources: the server's statistics in season mode, or a JSON
 * record in the preferences otherwise. Either way the value goes out through Publish, which clamps
 * it and raises EnergyUpdated. Refilling is a loop: RestartCooldownTimer asks GetNextEnergyTime
 * for the earliest cooldown end and starts CooldownTimer, which calls RestoreEnergyUnit once the
 * server clock reaches it, and that restarts the timer for the next one. Season runs and berry
 * refills are server requests whose replies come back through the On... methods. Init needs a
 * player record to exist.
 */
#include "data/economy/EnergyManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/economy/BalanceMath.h"
#include "data/economy/CurrenciesManager.h"
#include "data/economy/CurrentRecord.h"
#include "data/spots/SpotNames.h"
#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/object/Handle.h"
#include "net/ConnectionService.h"
#include "net/FirebaseRemoteConfigService.h"
#include "net/SecureExchangeBerriesToEnergy.h"
#include "net/SecureRunAttemptResponse.h"
#include "net/ServerTime.h"
#include "net/WebRequestHandler.h"

namespace DudirIvazidazi::Managers {

using PlayerData::UserDataStore;
using Services::Spots::SpotNames;

namespace {

constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr std::int64_t kTicksPerSecond = 10'000'000;

engine::PreferencesStore& Preferences() {
    return engine::Engine::Require().System<engine::Application>().Preferences();
}

// The last statistics' result, or none before the first report (or for a report without one).
net::SecureGetStatsResponse::Result* Statistics() {
    // The pointer leads into the connection service's own response, so RestoreEnergyUnit changes
    // the held statistics through it; fetch it anew rather than keeping it, since a later report
    // may replace the response.
    auto& response = net::ConnectionService::Instance().recentStatResponse;
    if (!response || !response->result)
        return nullptr;
    return &*response->result;
}

std::int64_t ServerNow() {
    return net::ServerTime::Instance().CurrentUtcTimeStamp();
}

// Energy after n units came back: at most 5, never less than it was.
std::int32_t WithRestored(std::int32_t energy, std::int32_t n) {
    // Energy 4 with 3 restored gives 5, not 7; energy 7 with 1 restored stays 7, as the outer max
    // undoes the cap.
    const std::int32_t raised = std::min(EnergyManager::kMaxEnergy, SaturatingAdd(energy, n).value);
    return std::max(energy, raised);
}

// Removes every cooldown ending at t; returns how many went.
std::int32_t RemoveEndingAt(std::vector<net::Cooldown>& cooldowns, std::int32_t t) {
    const auto removed =
        std::erase_if(cooldowns, [t](const net::Cooldown& c) { return c.end._seconds == t; });
    return static_cast<std::int32_t>(removed);
}

} // namespace

bool EnergyManager::SeasonMode() const {
    return CurrentRecord().Season_isSwitchedOn();
}

void EnergyManager::Publish(std::int32_t value) {
    // A server count of 8 is published as 5, while the statistics keep their 8.
    m_currentEnergy = std::clamp(value, 0, kMaxEnergy);
    EnergyUpdated.Invoke(m_currentEnergy);
}

void EnergyManager::Init() {
    auto statsListener = engine::MakeListener(this, &EnergyManager::OnStatsUpdated);
    auto& updates = net::ConnectionService::SecureGetStatsUpdate();
    updates.Remove(statsListener);
    updates.Add(statsListener);
    auto seasonListener = engine::MakeListener(this, &EnergyManager::HandleSeasonSwitched);
    CurrentRecord().RemoveOnSeasonSwitched(seasonListener);
    CurrentRecord().AddOnSeasonSwitched(seasonListener);
    m_subscribed = true;
    // In season mode nothing is published here; the energy comes with a statistics report or a
    // season switch.
    if (!SeasonMode())
        LoadLocalEnergy();
}

void EnergyManager::OnDestroy() {
    StopTimer();
    if (!m_subscribed)
        return;
    m_subscribed = false;
    net::ConnectionService::SecureGetStatsUpdate().Remove(
        engine::MakeListener(this, &EnergyManager::OnStatsUpdated));
    // The store is asked directly because CurrentRecord would throw here if the record were
    // already gone.
    auto& store = UserDataStore::Instance();
    if (store.Data)
        store.Data->RemoveOnSeasonSwitched(engine::MakeListener(this, &EnergyManager::HandleSeasonSwitched));
}

// --- Local record -----------------------------------------------------------------------------

void EnergyManager::LoadLocalEnergy() {
    const char* key = SpotNames::Profile::GameProgress::LocalEnergy;
    // First use stores a default record, so that the read below finds a key.
    if (!Preferences().HasKey(key)) {
        m_localEnergy = LocalEnergy{};
        WriteLocalEnergy();
    }
    try {
        m_localEnergy = engine::JsonUtility::FromJson<LocalEnergy>(Preferences().GetString(key));
    } catch (const std::exception&) {
        // A damaged record would otherwise stop every later read: start over with full energy.
        // The parser's message may quote the stored text, so it stays out of the log.
        engine::Log::Warning(
            "EnergyManager: the stored local energy cannot be read; replaced by a full record");
        m_localEnergy = LocalEnergy{};
        WriteLocalEnergy();
    }
    if (m_localEnergy.CurrentEnergy < 0 || m_localEnergy.CurrentEnergy > kMaxEnergy) {
        engine::Log::Warning("EnergyManager: the stored local energy is outside 0.." +
                             std::to_string(kMaxEnergy) + "; clamped");
        // Clamped in memory only; the stored text changes at the next WriteLocalEnergy.
        m_localEnergy.CurrentEnergy = std::clamp(m_localEnergy.CurrentEnergy, 0, kMaxEnergy);
    }
    Publish(m_localEnergy.CurrentEnergy);
    RestartCooldownTimer();
}

void EnergyManager::WriteLocalEnergy() {
    Preferences().SetString(SpotNames::Profile::GameProgress::LocalEnergy,
                            engine::JsonUtility::ToJson(m_localEnergy));
}

void EnergyManager::AddLocalCooldown() {
    const double remote = net::FirebaseRemoteConfigService::Instance().GetDoubleValues(
        SpotNames::Profile::GameProgress::LocalEnergyCooldownDuration);
    // A negative length would end a cooldown before it starts; it counts as 0.
    const std::int32_t length = std::max(0, engine::Mathf::RoundToInt(remote));

    std::int32_t start = 0;
    // The first cooldown starts now; later ones queue behind the latest end, so units return one
    // at a time. With a length of 600, a run at 1000 gives 1000 to 1600, and another at 1200 gives
    // 1600 to 2200.
    if (m_localEnergy.Cooldowns.empty()) {
        start = engine::Mathf::ClampToInt32(ServerNow());
    } else {
        start = std::max_element(m_localEnergy.Cooldowns.begin(), m_localEnergy.Cooldowns.end(),
                                 [](const net::Cooldown& a, const net::Cooldown& b) {
                                     return a.end._seconds < b.end._seconds;
                                 })
                    ->end._seconds;
    }
    net::Cooldown cooldown;
    cooldown.start._seconds = start;
    // A huge configured length stops at the 32-bit maximum; a wrapped sum would put the end before
    // the start.
    cooldown.end._seconds = SaturatingAdd(start, length).value;
    m_localEnergy.Cooldowns.push_back(cooldown);
    // One write stores both the new cooldown and the energy that RequestRun lowered just before.
    WriteLocalEnergy();
}

// --- Cooldowns and the timer ------------------------------------------------------------------

std::int32_t EnergyManager::GetNextEnergyTime() {
    // Finds the earliest cooldown end, or 0 when there is none, but is more than a read: it stores
    // the latest end under the energy-full notification key and can refill an empty local record.
    const bool season = SeasonMode();
    std::vector<net::Cooldown> cooldowns;
    if (season) {
        if (const auto* stats = Statistics())
            cooldowns = stats->runner_cooldowns;
    } else {
        cooldowns = m_localEnergy.Cooldowns;
    }

    if (!cooldowns.empty()) {
        const auto [first, last] = std::minmax_element(
            cooldowns.begin(), cooldowns.end(),
            [](const net::Cooldown& a, const net::Cooldown& b) { return a.end._seconds < b.end._seconds; });
        // The cast widens before multiplying, as the product would not fit 32 bits. An end at
        // second 100 becomes 621355968000000000 + 1000000000 = 621355969000000000.
        const std::int64_t fullTicks =
            static_cast<std::int64_t>(last->end._seconds) * kTicksPerSecond + kUnixEpochTicks;
        Preferences().SetString(SpotNames::App::EnergyFullNotificationKey, std::to_string(fullTicks));
        Preferences().Save();
        return first->end._seconds;
    }

    if (season || m_localEnergy.CurrentEnergy != 0)
        return 0;
    // Local record at 0 with nothing cooling down: it can never refill, so it is shown as full.
    m_localEnergy.CurrentEnergy = kMaxEnergy;
    Publish(kMaxEnergy);
    RestartCooldownTimer();
    return 0;
}

std::int32_t EnergyManager::CooldownTimeLeft() {
    // GetNextEnergyTime brings its side effects along, so a query here may write preferences. An
    // end at 1600 read at 1450 gives 150.
    const std::int64_t next = GetNextEnergyTime();
    // No cooldown reads as 0 seconds left, never as a negative time.
    return engine::Mathf::ClampToInt32(std::max<std::int64_t>(0, next - ServerNow()));
}

bool EnergyManager::IsAllowToBuyEnergy() const {
    if (!SeasonMode())
        return false;
    const auto* stats = Statistics();
    if (!stats)
        return false;
    // Only the time is checked here; RequestRefillEnergy checks the price.
    return stats->next_purchase._seconds <= ServerNow();
}

void EnergyManager::StopTimer() {
    if (m_timerRoutine.IsRunning())
        StopRoutine(m_timerRoutine);
    m_timerRoutine = {};
}

void EnergyManager::RestartCooldownTimer() {
    const std::int32_t t = GetNextEnergyTime();
    if (t < 1)
        return;
    // The old timer must stop before the new one starts, or two would count down and raise
    // CooldownUpdated side by side.
    StopTimer();
    // The routine's first step runs at once and may restore a unit, which starts the next timer
    // inside this call; that newer timer is the one to keep.
    const std::uint64_t generation = ++m_timerGeneration;
    engine::RoutineHandle handle = StartRoutine(CooldownTimer(t));
    // If this call took generation 7 and a nested one took 8, the handle stored by the nested call
    // stays; a routine that already finished is not stored either.
    if (generation == m_timerGeneration && handle.IsRunning())
        m_timerRoutine = handle;
}

engine::Routine EnergyManager::CooldownTimer(std::int32_t t) {
    while (true) {
        const std::int64_t now = ServerNow();
        // The server clock is read on every pass, so late waits do not add up. A t already past
        // restores on the first step: with ends 100, 200 and 300 at time 250, two units return in
        // a row and the third waits.
        if (now >= t) {
            RestoreEnergyUnit(t);
            co_return;
        }
        CooldownUpdated.Invoke(engine::Mathf::ClampToInt32(std::max<std::int64_t>(0, t - ServerNow())));
        co_await engine::WaitForSeconds{1.0f};
    }
}

void EnergyManager::RestoreEnergyUnit(std::int32_t t) {
    // This runs inside the timer routine; clearing the handle first keeps the StopTimer in
    // RestartCooldownTimer from stopping the routine that is still executing.
    m_timerRoutine = {};
    // Every cooldown ending at t gives its unit back, so cooldowns that end in the same second
    // are not lost.
    if (SeasonMode()) {
        std::int32_t energy = 0;
        if (auto* stats = Statistics()) {
            const std::int32_t restored = RemoveEndingAt(stats->runner_cooldowns, t);
            stats->runner_energy = WithRestored(stats->runner_energy, restored);
            energy = stats->runner_energy;
        }
        Publish(energy);
    } else {
        const std::int32_t restored = RemoveEndingAt(m_localEnergy.Cooldowns, t);
        m_localEnergy.CurrentEnergy = WithRestored(m_localEnergy.CurrentEnergy, restored);
        WriteLocalEnergy();
        Publish(m_localEnergy.CurrentEnergy);
    }
    RestartCooldownTimer();
}

// --- Runs and refills -------------------------------------------------------------------------

void EnergyManager::RequestRun(std::function<void()> onSuccess, std::function<void()> onFail) {
    const bool season = SeasonMode();
    if (CurrentEnergy() <= 0) {
        if (onFail)
            onFail();
        if (season)
            RequestRunFailedByEnergy.Invoke();
        return;
    }

    if (season) {
        // The reply can arrive after this component is destroyed; the handle then yields null and
        // neither callback runs.
        engine::Handle<EnergyManager> self(this);
        net::WebRequestHandler::Instance().ProcessRunAttempt(
            [self, onSuccess](const net::SecureRunAttemptResponse& response) {
                if (EnergyManager* manager = self.Get())
                    manager->OnRunAttemptSucceeded(response, onSuccess);
            },
            [self, onFail](std::int64_t code) {
                if (EnergyManager* manager = self.Get())
                    manager->OnRunAttemptFailed(code, onFail);
            });
        return;
    }

    // Unlike the season path, onSuccess runs before the unit is spent, so the energy last
    // published still counts the unit for this run.
    if (onSuccess)
        onSuccess();
    m_localEnergy.CurrentEnergy = std::max(0, m_localEnergy.CurrentEnergy - 1);
    AddLocalCooldown();
    Publish(m_localEnergy.CurrentEnergy);
    RestartCooldownTimer();
    Preferences().SetInt(SpotNames::Profile::GameProgress::StatsPurchasedByAd, 0);
}

void EnergyManager::OnRunAttemptSucceeded(const net::SecureRunAttemptResponse& response,
                                          const std::function<void()>& onSuccess) {
    Publish(response.result.runner_energy);
    RestartCooldownTimer();
    Preferences().SetInt(SpotNames::Profile::GameProgress::StatsPurchasedByAd, 0);
    if (onSuccess)
        onSuccess();
}

void EnergyManager::OnRunAttemptFailed(std::int64_t /*code*/, const std::function<void()>& onFail) {
    // Every failure, a network error included, is reported as a refusal for energy, so the
    // buy-energy offer opens then too.
    if (onFail)
        onFail();
    RequestRunFailedByEnergy.Invoke();
}

void EnergyManager::RequestRefillEnergy(std::function<void()> onSuccess, std::function<void()> onFail) {
    // Checked before a request is sent, so a short balance costs no network call.
    if (CurrentRecord().Veradivaze() < EnergyRefillPrice) {
        RefillFailedByBerries.Invoke();
        if (onFail)
            onFail();
        return;
    }
    engine::Handle<EnergyManager> self(this);
    net::WebRequestHandler::Instance().RequestEnergyRefill(
        net::SecureExchangeBerriesToEnergyRequest{},
        [self, onSuccess](const net::SecureExchangeBerriesToEnergyResponse&) {
            if (EnergyManager* manager = self.Get())
                manager->OnRefillSucceeded(onSuccess);
        },
        [self, onFail](const std::optional<net::SecureExchangeBerriesToEnergyResponse>&, std::int64_t code) {
            if (EnergyManager* manager = self.Get())
                manager->OnRefillFailed(code, onFail);
        });
}

void EnergyManager::OnRefillSucceeded(const std::function<void()>& onSuccess) {
    auto& currencies = CurrenciesManager::Instance();
    // Means at least the price. The balance is read again because it may have changed while the
    // request ran; if it is now too low, no berries are taken and onSuccess still runs.
    if (currencies.CurrentMsb() > EnergyRefillPrice - 1)
        currencies.AddMsb(-EnergyRefillPrice);
    UserDataStore::Instance().Save();
    if (onSuccess)
        onSuccess();
}

void EnergyManager::OnRefillFailed(std::int64_t code, const std::function<void()>& onFail) {
    // Only this code raises RefillFailedByTime; every other failure is reported as a lack of
    // berries.
    if (code == SpotNames::Game::ExchangeRefusalCode)
        RefillFailedByTime.Invoke();
    else
        RefillFailedByBerries.Invoke();
    if (onFail)
        onFail();
}

// --- Statistics and season switches -----------------------------------------------------------

void EnergyManager::OnStatsUpdated() {
    const auto* stats = Statistics();
    Publish(stats ? stats->runner_energy : 0);
    RestartCooldownTimer();
}

void EnergyManager::HandleSeasonSwitched() {
    // Stopped explicitly because RestartCooldownTimer returns early when the new source has no
    // cooldown, which would leave the old source's timer running.
    StopTimer();
    if (!SeasonMode()) {
        LoadLocalEnergy();
        return;
    }
    const auto* stats = Statistics();
    Publish(stats ? stats->runner_energy : 0);
    RestartCooldownTimer();
}

// --- Adverts ----------------------------------------------------------------------------------

void EnergyManager::ResAdWatched() {
    CurrentRecord().SetTempAdsWatched(0);
    UserDataStore::Instance().Save();
}

void EnergyManager::IncAdWatched() {
    // At the type's maximum the count stays there instead of wrapping to a negative number.
    CurrentRecord().SetTempAdsWatched(SaturatingAdd(CurrentRecord().TempAdsWatched(), 1).value);
    UserDataStore::Instance().Save();
}

} // namespace DudirIvazidazi::Managers
