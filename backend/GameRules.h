#pragma once
// GameRules: the stand-in backend's game rules, kept simple and written down in
// backend/README.md: energy 0..5 refilled one unit per cooldown, run attempts spending energy,
// refills for berries with a pause between purchases, chests granted in a fixed sequence with open
// times, rewards and the daily bonus chest, and the statistics record built from the stored state.
// Pure functions over a PlayerState and a time in seconds; any thread.

#include <cstdint>
#include <string>

#include "backend/PlayerState.h"
#include "net/BackendModels.h"
#include "net/SecureExchangeBerriesToEnergy.h"
#include "net/SecureGetStatsResponse.h"
#include "net/SecureRunAttemptResponse.h"

namespace backend::Rules {

inline constexpr std::int32_t MaxEnergy = 5;
inline constexpr std::int64_t CooldownSeconds = 20 * 60;
inline constexpr std::int32_t RefillPrice = 50;
inline constexpr std::int64_t RefillPauseSeconds = 60 * 60;
inline constexpr std::int32_t StartBerries = 100;
inline constexpr std::size_t MaxHeldChests = 4;
inline constexpr std::int64_t BonusPauseSeconds = 24 * 60 * 60;

// The HTTP status each refusal is answered with.
enum class Outcome : std::int32_t {
    Ok = 200,
    BadRequest = 400,
    TicketMismatch = 401,
    NoBerries = 402,
    NoEnergy = 403,
    NotFound = 404,
    NotReady = 409,
    TooSoon = 418,
};

PlayerState NewPlayer(const std::string& userId, const std::string& uuid);
// Ends the cooldowns whose end has passed, one energy unit each; true when any ended.
bool Refresh(PlayerState& state, std::int64_t now);

Outcome RunAttempt(PlayerState& state, std::int64_t now);
Outcome Refill(PlayerState& state, std::int64_t now);

// Grants the chest of the requested type when it is the next in the sequence; a player already
// holding MaxHeldChests ordinary chests gets a "BURNED" one. The ultimate chest is always granted,
// but a player holds one at a time: while one waits, asking again answers that one (a repeated
// claim finds the chest its first attempt left). granted is the chest as reported.
Outcome GrantChest(PlayerState& state, const std::string& type, std::int64_t now, StoredChest& granted);
// A bronze chest once per BonusPauseSeconds since the last chest, open at once (it is released as
// soon as it is claimed), else a "BURNED" one.
Outcome GrantBonus(PlayerState& state, std::int64_t now, StoredChest& granted);
// Starts opening a held chest: NotReady when it has started already, except for the ultimate
// chest, which opens at once and is answered as it stands, so that a claim left after this step
// can start again.
Outcome StartOpen(PlayerState& state, const net::SecureChestRequest& request, std::int64_t now,
                  StoredChest& started);
Outcome Open(PlayerState& state, const net::SecureChestRequest& request, std::int64_t now,
             net::SecureOpenJarReward& reward);
// Pays the chest's berry price to open it at once; allowed is false when the berries do not suffice.
Outcome Exchange(PlayerState& state, const net::SecureChestRequest& request, std::int64_t now, bool& allowed);
Outcome SetWallet(PlayerState& state, const std::string& address);

net::ChestResponse ToChestResponse(const StoredChest& chest, std::int64_t now);
net::SecureGetStatsResponse Stats(const PlayerState& state, std::int64_t nowMilliseconds);
net::SecureRunAttemptResponse RunAttemptReply(const PlayerState& state, std::int64_t nowMilliseconds);
net::SecureExchangeBerriesToEnergyResponse RefillReply(const PlayerState& state,
                                                       std::int64_t nowMilliseconds);

} // namespace backend::Rules
