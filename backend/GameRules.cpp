/*
 * Applies the game's rules to a PlayerState the caller owns: functions change it in place and
 * answer with an Outcome, and the reply builders at the end only read it. Time comes in as
 * seconds, except for Stats, RunAttemptReply and RefillReply, which take milliseconds. Energy and
 * cooldowns move together through Refresh, RunAttempt and Refill. A chest goes from GrantChest or
 * GrantBonus through StartOpen or Exchange, which set its openTime, to Open, which pays the reward
 * and removes it.
 */
#include "backend/GameRules.h"

#include <algorithm>
#include <array>
#include <limits>

namespace backend::Rules {

namespace {

struct ChestKind {
    const char* type;
    std::int64_t openSeconds;
    std::int32_t berryPrice;
    net::SecureOpenJarReward reward;
};

// The position matters for bronze, since GrantBonus takes entry 0. Open times are in seconds:
// 3,600 for bronze, 10,800 for silver, 28,800 for gold, and none for ultimate.
const std::array<ChestKind, 4> kKinds = {{
    {"bronze", 60 * 60, 10, {1.0f, 1.0f, 10, 1, "bronze"}},
    {"silver", 3 * 60 * 60, 30, {3.0f, 2.0f, 25, 2, "silver"}},
    {"gold", 8 * 60 * 60, 60, {8.0f, 5.0f, 60, 4, "gold"}},
    {"ultimate", 0, 0, {20.0f, 10.0f, 100, 10, "ultimate"}},
}};
constexpr std::string_view kUltimate = "ultimate";
// The order in which ordinary chests are granted.
const std::array<const char*, 3> kSequence = {"bronze", "silver", "gold"};

const ChestKind* KindOf(const std::string& type) {
    for (const ChestKind& kind : kKinds)
        if (type == kind.type)
            return &kind;
    return nullptr;
}

// Negative times become 0 and times past 2,147,483,647 stay at that limit instead of wrapping.
// Durations go through here too.
net::TimeStamp Stamp(std::int64_t seconds) {
    net::TimeStamp stamp;
    stamp._seconds = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<std::int32_t>::max()));
    return stamp;
}

std::vector<net::Cooldown> Cooldowns(const PlayerState& state) {
    std::vector<net::Cooldown> cooldowns;
    for (const StoredCooldown& stored : state.cooldowns)
        cooldowns.push_back(net::Cooldown{Stamp(stored.start), Stamp(stored.end)});
    return cooldowns;
}

// Both id and type must match. The pointer leads into state.chests, so adding or erasing a chest
// makes it invalid.
StoredChest* FindChest(PlayerState& state, const net::SecureChestRequest& request) {
    for (StoredChest& chest : state.chests)
        if (chest.id == request.id && chest.type == request.jar_type)
            return &chest;
    return nullptr;
}

std::size_t HeldOrdinary(const PlayerState& state) {
    return static_cast<std::size_t>(
        std::count_if(state.chests.begin(), state.chests.end(),
                      [](const StoredChest& chest) { return chest.type != kUltimate; }));
}

// A burned chest is reported but not stored, so a later request for it ends in NotFound.
StoredChest Burned(const std::string& type, std::int64_t now) {
    StoredChest chest;
    chest.id = net::ChestResponse::BurnedId;
    chest.type = type;
    chest.granted = now;
    return chest;
}

// The counter only grows, so ids are not reused after a chest is opened: user "abcdef123456" with
// the counter at 0 gets "abcdef12-1". Setting lastChest restarts the bonus pause for ordinary and
// ultimate chests too. The result is a copy; changing it does not change the stored chest.
StoredChest NewChest(PlayerState& state, const ChestKind& kind, std::int64_t now) {
    StoredChest chest;
    chest.id = state.userId.substr(0, 8) + "-" + std::to_string(++state.chestCounter);
    chest.type = kind.type;
    chest.granted = now;
    chest.minOpenSeconds = kind.openSeconds;
    state.chests.push_back(chest);
    state.lastChest = now;
    return chest;
}

} // namespace

PlayerState NewPlayer(const std::string& userId, const std::string& uuid) {
    PlayerState state;
    state.userId = userId;
    state.uuid = uuid;
    state.berries = StartBerries;
    state.energy = MaxEnergy;
    return state;
}

bool Refresh(PlayerState& state, std::int64_t now) {
    // A cooldown ending exactly now counts as ended. The kept ones stay in order, which RunAttempt
    // needs to find the latest end at the back.
    auto ended = std::remove_if(state.cooldowns.begin(), state.cooldowns.end(),
                                [now](const StoredCooldown& cooldown) { return cooldown.end <= now; });
    const auto count = static_cast<std::int32_t>(std::distance(ended, state.cooldowns.end()));
    if (count == 0)
        return false;
    state.cooldowns.erase(ended, state.cooldowns.end());
    state.energy = std::min(MaxEnergy, state.energy + count);
    return true;
}

// With no cooldown running, an attempt at 1000 adds one from 1000 to 2200; a second attempt at
// 1100 adds one from 2200 to 3400. Starting from NewPlayer, energy plus the number of cooldowns
// stays at MaxEnergy.
Outcome RunAttempt(PlayerState& state, std::int64_t now) {
    Refresh(state, now);
    if (state.energy <= 0)
        return Outcome::NoEnergy;
    --state.energy;
    // Units refill one after another: a new cooldown starts when the last one ends.
    const std::int64_t start = state.cooldowns.empty() ? now : std::max(now, state.cooldowns.back().end);
    state.cooldowns.push_back(StoredCooldown{start, start + CooldownSeconds});
    return Outcome::Ok;
}

Outcome Refill(PlayerState& state, std::int64_t now) {
    // Refresh may already have changed the record when TooSoon or NoBerries is returned, so a
    // refusal does not mean there is nothing to save.
    Refresh(state, now);
    if (now < state.nextPurchase)
        return Outcome::TooSoon;
    if (state.berries < RefillPrice)
        return Outcome::NoBerries;
    state.berries -= RefillPrice;
    state.energy = MaxEnergy;
    // The purchase replaces the units still on their way; cooldowns left here would each add
    // another one later.
    state.cooldowns.clear();
    state.nextPurchase = now + RefillPauseSeconds;
    return Outcome::Ok;
}

Outcome GrantChest(PlayerState& state, const std::string& type, std::int64_t now, StoredChest& granted) {
    const ChestKind* kind = KindOf(type);
    if (kind == nullptr)
        return Outcome::BadRequest;
    if (type == kUltimate) {
        // One waiting ultimate chest at a time, so the record stays small however often the
        // player asks: the waiting one is answered again.
        const auto waiting = std::find_if(state.chests.begin(), state.chests.end(),
                                          [](const StoredChest& chest) { return chest.type == kUltimate; });
        if (waiting != state.chests.end()) {
            granted = *waiting;
            return Outcome::Ok;
        }
    } else {
        // With sequence at 1 the request must be for silver. A mismatch leaves the sequence where
        // it is.
        if (type != kSequence[static_cast<std::size_t>(state.sequence) % kSequence.size()])
            return Outcome::TicketMismatch;
        state.sequence = (state.sequence + 1) % static_cast<std::int32_t>(kSequence.size());
        // The sequence has already moved on, so a burned chest uses up its turn. GrantBonus adds
        // chests without this check, so the count can be above the limit.
        if (HeldOrdinary(state) >= MaxHeldChests) {
            granted = Burned(type, now);
            return Outcome::Ok;
        }
    }
    granted = NewChest(state, *kind, now);
    return Outcome::Ok;
}

Outcome GrantBonus(PlayerState& state, std::int64_t now, StoredChest& granted) {
    // A lastChest of 0 means no chest was granted yet, so the first bonus does not wait.
    if (state.lastChest > 0 && now < state.lastChest + BonusPauseSeconds) {
        granted = Burned("bronze", now);
        return Outcome::Ok;
    }
    granted = NewChest(state, kKinds[0], now);
    // The bonus chest is released as soon as it is claimed: it is open from the start.
    granted.minOpenSeconds = 0;
    // NewChest stored its own copy, so the changed one is written back over the last entry.
    granted.openTime = now;
    state.chests.back() = granted;
    return Outcome::Ok;
}

Outcome StartOpen(PlayerState& state, const net::SecureChestRequest& request, std::int64_t now,
                  StoredChest& started) {
    StoredChest* chest = FindChest(state, request);
    if (chest == nullptr)
        return Outcome::NotFound;
    if (chest->openTime > 0) {
        if (chest->type != kUltimate)
            return Outcome::NotReady;
        started = *chest;
        return Outcome::Ok;
    }
    // An openTime of 0 means not started. Gold started at 1000 can be opened from 29,800 on;
    // ultimate can be opened in the same second.
    chest->openTime = now + chest->minOpenSeconds;
    started = *chest;
    return Outcome::Ok;
}

Outcome Open(PlayerState& state, const net::SecureChestRequest& request, std::int64_t now,
             net::SecureOpenJarReward& reward) {
    StoredChest* chest = FindChest(state, request);
    if (chest == nullptr)
        return Outcome::NotFound;
    if (chest->openTime <= 0 || chest->openTime > now)
        return Outcome::NotReady;
    // Stored types come from kKinds through NewChest, so KindOf finds them. A kind must stay in
    // the table while records still hold chests of it.
    reward = KindOf(chest->type)->reward;
    state.pendingTokens += static_cast<double>(reward.pending_trvk);
    state.gems += static_cast<double>(reward.gems);
    state.berries += reward.mystberries;
    // The chest pointer is invalid after this; the reward was copied before.
    std::erase_if(state.chests, [&](const StoredChest& held) { return held.id == request.id; });
    return Outcome::Ok;
}

// Too few berries still answers Ok, so the caller has to look at allowed. Once paid, Open accepts
// the chest in the same second.
Outcome Exchange(PlayerState& state, const net::SecureChestRequest& request, std::int64_t now,
                 bool& allowed) {
    StoredChest* chest = FindChest(state, request);
    if (chest == nullptr)
        return Outcome::NotFound;
    const std::int32_t price = KindOf(chest->type)->berryPrice;
    allowed = state.berries >= price;
    if (allowed) {
        state.berries -= price;
        chest->openTime = now;
    }
    return Outcome::Ok;
}

Outcome SetWallet(PlayerState& state, const std::string& address) {
    // A Base58 public key: 32 to 44 characters of the Base58 alphabet.
    static constexpr std::string_view Alphabet = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";
    if (address.size() < 32 || address.size() > 44 ||
        address.find_first_not_of(Alphabet) != std::string::npos)
        return Outcome::BadRequest;
    // An address can be set once; sending the same one again is accepted, a different one is not.
    if (!state.walletAddress.empty() && state.walletAddress != address)
        return Outcome::NotReady;
    state.walletAddress = address;
    return Outcome::Ok;
}

// timestamp is the time of the answer, not of the grant, and min_open_time carries a duration.
// open_time is left unset until opening has started.
net::ChestResponse ToChestResponse(const StoredChest& chest, std::int64_t now) {
    net::ChestResponse response;
    response.type = chest.type;
    response.timestamp = Stamp(now);
    response.id = chest.id;
    response.min_open_time = Stamp(chest.minOpenSeconds);
    if (chest.openTime > 0)
        response.open_time = Stamp(chest.openTime);
    return response;
}

net::SecureGetStatsResponse Stats(const PlayerState& state, std::int64_t nowMilliseconds) {
    // Chest times use whole seconds, while server_time keeps the milliseconds. Ended cooldowns are
    // not cleared here; that takes a Refresh beforehand.
    const std::int64_t now = nowMilliseconds / 1000;
    net::SecureGetStatsResult result;
    result.user_id = state.userId;
    result.gems = state.gems;
    result.boosters.mystberries = state.berries;
    result.pending_trvk = state.pendingTokens;
    result.walletAddress = state.walletAddress;
    result.rewarded_score = state.rewardedScore;
    result.runner_energy = state.energy;
    result.runner_cooldowns = Cooldowns(state);
    result.uuid = state.uuid;
    result.runner_banned = state.banned;
    for (const StoredChest& chest : state.chests)
        result.runner_chests.push_back(ToChestResponse(chest, now));
    result.next_purchase = Stamp(state.nextPurchase);
    result.tokenBalance = state.tokenBalance;
    if (state.lastChest > 0)
        result.last_chest = Stamp(state.lastChest);
    net::SecureGetStatsResponse response;
    response.result = result;
    response.server_time = nowMilliseconds;
    return response;
}

net::SecureRunAttemptResponse RunAttemptReply(const PlayerState& state, std::int64_t nowMilliseconds) {
    net::SecureRunAttemptResponse reply;
    reply.result.runner_cooldowns = Cooldowns(state);
    reply.result.runner_energy = state.energy;
    reply.result.next_purchase = Stamp(state.nextPurchase);
    reply.server_time = nowMilliseconds;
    return reply;
}

net::SecureExchangeBerriesToEnergyResponse RefillReply(const PlayerState& state,
                                                       std::int64_t nowMilliseconds) {
    net::SecureExchangeBerriesToEnergyResponse reply;
    reply.result.runner_cooldowns = Cooldowns(state);
    reply.result.runner_energy = state.energy;
    reply.result.next_purchase = Stamp(state.nextPurchase);
    // Here server_time sits inside result, whereas RunAttemptReply puts it beside result.
    reply.result.server_time = nowMilliseconds;
    return reply;
}

} // namespace backend::Rules
