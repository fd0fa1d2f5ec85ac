// The stand-in's game rules over a player's state: energy spending and refilling, refills paid
// in berries with a pause, the chest sequence with its ticket mismatch, burned chests, the daily
// bonus, open times and the berry exchange; the ultimate chest held one at a time, so a player's
// record stays the same size however many times they ask for one.

#include <gtest/gtest.h>

#include <algorithm>

#include "backend/GameRules.h"
#include "engine/json/JsonUtility.h"

namespace {

using backend::PlayerState;
using backend::StoredChest;
using backend::Rules::Outcome;
namespace Rules = backend::Rules;

// A fixed time in seconds. The rules take the current time as an argument, so the tests move time
// by adding to T and never sleep.
constexpr std::int64_t T = 1'700'000'000;

// Cooldowns queue up instead of running side by side: five attempts at the same moment end one,
// two, and up to five cooldown lengths after T.
TEST(GameRulesTest, RunAttemptsSpendEnergyAndCooldownsRefillInTurn) {
    PlayerState state = Rules::NewPlayer("u", "uuid");
    for (int i = 0; i < Rules::MaxEnergy; ++i)
        EXPECT_EQ(Rules::RunAttempt(state, T), Outcome::Ok);
    EXPECT_EQ(state.energy, 0);
    // The refused attempt must not queue a cooldown, which the count of five below confirms.
    EXPECT_EQ(Rules::RunAttempt(state, T), Outcome::NoEnergy);
    ASSERT_EQ(state.cooldowns.size(), 5u);
    EXPECT_EQ(state.cooldowns[0].end, T + Rules::CooldownSeconds);
    EXPECT_EQ(state.cooldowns[4].end, T + 5 * Rules::CooldownSeconds);
    // At exactly two cooldown lengths, both the first and the second entry are due, since an end
    // time equal to now counts. Each gives back one energy and leaves the list, so 0 becomes 2 and
    // 5 entries become 3.
    Rules::Refresh(state, T + 2 * Rules::CooldownSeconds);
    EXPECT_EQ(state.energy, 2);
    EXPECT_EQ(state.cooldowns.size(), 3u);
}

TEST(GameRulesTest, RefillsCostBerriesAndWaitForTheNextPurchase) {
    PlayerState state = Rules::NewPlayer("u", "uuid");
    // Starting from a partly used state shows that a refill goes to the maximum and costs the full
    // price whatever was missing.
    state.energy = 1;
    EXPECT_EQ(Rules::Refill(state, T), Outcome::Ok);
    EXPECT_EQ(state.energy, Rules::MaxEnergy);
    EXPECT_EQ(state.berries, Rules::StartBerries - Rules::RefillPrice);
    EXPECT_EQ(state.nextPurchase, T + Rules::RefillPauseSeconds);
    EXPECT_EQ(Rules::Refill(state, T + 10), Outcome::TooSoon);
    // One berry short of the price, and asked at the exact second the pause ends: the pause no
    // longer applies, so the answer is about berries and not TooSoon.
    state.berries = Rules::RefillPrice - 1;
    EXPECT_EQ(Rules::Refill(state, T + Rules::RefillPauseSeconds), Outcome::NoBerries);
    // Pins the number behind the outcome, so that renumbering the enum does not go unnoticed.
    EXPECT_EQ(static_cast<int>(Outcome::TooSoon), 418);
}

TEST(GameRulesTest, ChestsFollowTheSequenceAndBurnWhenTooManyAreHeld) {
    PlayerState state = Rules::NewPlayer("user-abc", "uuid");
    StoredChest chest;
    // A new player's sequence starts with bronze, so silver is out of turn, while an unknown type
    // is a bad request. Neither refusal moves the sequence on, as bronze is still accepted next.
    EXPECT_EQ(Rules::GrantChest(state, "silver", T, chest), Outcome::TicketMismatch);
    EXPECT_EQ(Rules::GrantChest(state, "diamond", T, chest), Outcome::BadRequest);
    // The fourth entry shows the sequence starting over after gold.
    const char* order[] = {"bronze", "silver", "gold", "bronze"};
    for (const char* type : order) {
        ASSERT_EQ(Rules::GrantChest(state, type, T, chest), Outcome::Ok) << type;
        EXPECT_EQ(chest.type, type);
        EXPECT_NE(chest.id, "BURNED");
    }
    // A burned chest is still answered with Ok, so callers must look at the id to learn that
    // nothing was gained.
    ASSERT_EQ(Rules::GrantChest(state, "silver", T, chest), Outcome::Ok);
    EXPECT_EQ(chest.id, "BURNED");
    EXPECT_EQ(state.chests.size(), Rules::MaxHeldChests);
    // The ultimate chest stands outside both the sequence and the limit on held chests: it is
    // granted here although the player already holds the maximum.
    ASSERT_EQ(Rules::GrantChest(state, "ultimate", T, chest), Outcome::Ok);
    EXPECT_NE(chest.id, "BURNED") << "the ultimate chest is never burned";
}

TEST(GameRulesTest, BonusChestOncePerDay) {
    PlayerState state = Rules::NewPlayer("u", "uuid");
    StoredChest chest;
    Rules::GrantBonus(state, T, chest);
    EXPECT_EQ(chest.type, "bronze");
    EXPECT_NE(chest.id, "BURNED");
    // One second before the pause ends the bonus is burned. That burned answer must not start the
    // pause again, or the request one second later would be burned as well.
    Rules::GrantBonus(state, T + Rules::BonusPauseSeconds - 1, chest);
    EXPECT_EQ(chest.id, "BURNED");
    Rules::GrantBonus(state, T + Rules::BonusPauseSeconds, chest);
    EXPECT_NE(chest.id, "BURNED");
}

// A bonus chest needs no StartOpen, unlike a bronze chest from the sequence, which answers
// NotReady until it is started and its time has passed.
TEST(GameRulesTest, TheBonusChestOpensAtOnce) {
    PlayerState state = Rules::NewPlayer("u", "uuid");
    StoredChest chest;
    ASSERT_EQ(Rules::GrantBonus(state, T, chest), Outcome::Ok);
    net::SecureOpenJarReward reward;
    EXPECT_EQ(Rules::Open(state, {chest.id, net::JarType::bronze}, T, reward), Outcome::Ok);
    EXPECT_TRUE(state.chests.empty());
}

TEST(GameRulesTest, OpeningWaitsForTheOpenTimeOrBerries) {
    PlayerState state = Rules::NewPlayer("u", "uuid");
    StoredChest chest;
    Rules::GrantChest(state, "bronze", T, chest);
    const net::SecureChestRequest request{chest.id, net::JarType::bronze};
    net::SecureOpenJarReward reward;
    // A chest whose opening was never started is not ready, however long it is held.
    EXPECT_EQ(Rules::Open(state, request, T, reward), Outcome::NotReady);
    StoredChest started;
    EXPECT_EQ(Rules::StartOpen(state, request, T, started), Outcome::Ok);
    // Bronze takes an hour to open.
    EXPECT_EQ(started.openTime, T + 3600);
    // Starting a second time while the chest is waiting is refused, so a repeated request cannot
    // move its open time.
    EXPECT_EQ(Rules::StartOpen(state, request, T, started), Outcome::NotReady);
    // The open time itself counts as ready: 3599 seconds after the start is too early, 3600 is
    // enough.
    EXPECT_EQ(Rules::Open(state, request, T + 3599, reward), Outcome::NotReady);
    EXPECT_EQ(Rules::Open(state, request, T + 3600, reward), Outcome::Ok);
    EXPECT_EQ(reward.mystberries, 10);
    EXPECT_EQ(state.berries, Rules::StartBerries + 10);
    EXPECT_TRUE(state.chests.empty());
    // Opening removes the chest, so a repeated request finds nothing and cannot credit the ten
    // berries twice.
    EXPECT_EQ(Rules::Open(state, request, T + 3600, reward), Outcome::NotFound);

    // Silver is granted because the bronze chest above moved the sequence on.
    Rules::GrantChest(state, "silver", T, chest);
    bool allowed = false;
    // A silver chest costs 30 berries. With 29 the call still returns Ok and reports the refusal
    // through `allowed`, so callers need to check both.
    state.berries = 29;
    EXPECT_EQ(Rules::Exchange(state, {chest.id, net::JarType::silver}, T, allowed), Outcome::Ok);
    EXPECT_FALSE(allowed);
    state.berries = 30;
    EXPECT_EQ(Rules::Exchange(state, {chest.id, net::JarType::silver}, T, allowed), Outcome::Ok);
    EXPECT_TRUE(allowed);
    EXPECT_EQ(state.berries, 0);
    // The paid exchange makes the chest ready at once: it opens at T with no StartOpen and no
    // wait.
    EXPECT_EQ(Rules::Open(state, {chest.id, net::JarType::silver}, T, reward), Outcome::Ok);
    // A chest named with another type is not found.
    EXPECT_EQ(Rules::Exchange(state, {chest.id, net::JarType::gold}, T, allowed), Outcome::NotFound);
}

TEST(GameRulesTest, AWaitingUltimateChestIsAnsweredAgainUntilItIsOpened) {
    PlayerState state = Rules::NewPlayer("user-abc", "uuid");
    StoredChest first;
    ASSERT_EQ(Rules::GrantChest(state, "ultimate", T, first), Outcome::Ok);
    StoredChest again;
    // The waiting chest is handed back instead of a second one, so a client that lost the first
    // answer can simply ask again.
    ASSERT_EQ(Rules::GrantChest(state, "ultimate", T + 5, again), Outcome::Ok);
    EXPECT_EQ(again.id, first.id);
    EXPECT_EQ(state.chests.size(), 1u);

    // A claim that stopped after starting the chest starts it again and opens it.
    const net::SecureChestRequest request{first.id, net::JarType::ultimate};
    StoredChest started;
    // An ultimate chest has no waiting time, so its open time is the moment it was started.
    ASSERT_EQ(Rules::StartOpen(state, request, T + 10, started), Outcome::Ok);
    ASSERT_EQ(Rules::GrantChest(state, "ultimate", T + 20, again), Outcome::Ok);
    EXPECT_EQ(again.id, first.id);
    EXPECT_EQ(again.openTime, T + 10) << "answered as it stands";
    // The repeated start succeeds here, where the waiting bronze chest gave NotReady, and it keeps
    // the first open time, T + 10, instead of moving it to T + 20.
    EXPECT_EQ(Rules::StartOpen(state, request, T + 20, started), Outcome::Ok);
    EXPECT_EQ(started.openTime, T + 10);
    net::SecureOpenJarReward reward;
    ASSERT_EQ(Rules::Open(state, request, T + 20, reward), Outcome::Ok);
    EXPECT_EQ(reward.lootbox, "ultimate");
    EXPECT_EQ(Rules::Open(state, request, T + 20, reward), Outcome::NotFound) << "credited once";
    EXPECT_TRUE(state.chests.empty());

    ASSERT_EQ(Rules::GrantChest(state, "ultimate", T + 30, again), Outcome::Ok);
    EXPECT_NE(again.id, first.id) << "the next one is a new chest";
}

// A player who asks for chests for ever, opening some and leaving others: the record (and so
// every request's cost) stays the size it had after the first rounds, and its chests still open.
TEST(GameRulesTest, TheRecordStaysTheSameSizeOverAHundredThousandGrants) {
    PlayerState state = Rules::NewPlayer("user-abc", "uuid");
    const char* sequence[] = {"bronze", "silver", "gold"};
    std::size_t largest = 0;
    std::size_t settled = 0;
    for (int i = 0; i < 100000; ++i) {
        const std::int64_t now = T + i;
        StoredChest chest;
        ASSERT_EQ(Rules::GrantChest(state, "ultimate", now, chest), Outcome::Ok);
        // Expecting Ok in each round also proves that a burned chest moves the sequence on;
        // otherwise the next type would be a mismatch as soon as the limit was reached.
        ASSERT_EQ(Rules::GrantChest(state, sequence[i % 3], now, chest), Outcome::Ok);
        // The extra one is the single ultimate chest that may be held beside the limited ones.
        ASSERT_LE(state.chests.size(), Rules::MaxHeldChests + 1) << "after " << i + 1 << " rounds";
        if (i % 10 == 0) {
            // Now and then the waiting ultimate chest is claimed to the end.
            const auto ultimate =
                std::find_if(state.chests.begin(), state.chests.end(),
                             [](const StoredChest& held) { return held.type == "ultimate"; });
            // The iterator is used only to build the request. Open removes the chest from the
            // list, after which the iterator must not be touched.
            ASSERT_NE(ultimate, state.chests.end());
            const net::SecureChestRequest request{ultimate->id, net::JarType::ultimate};
            StoredChest started;
            net::SecureOpenJarReward reward;
            ASSERT_EQ(Rules::StartOpen(state, request, now, started), Outcome::Ok);
            ASSERT_EQ(Rules::Open(state, request, now, reward), Outcome::Ok);
        }
        // Samples the record's size in rounds 100, 1100, 2100 and so on. Each of these is also a
        // multiple of ten, so the ultimate chest has just been claimed and the samples compare
        // like with like. The first one comes after the held chests have reached their limit and
        // serves as the yardstick.
        if (i % 1000 == 100) {
            const std::size_t size = engine::JsonUtility::ToJson(state).size();
            largest = std::max(largest, size);
            if (settled == 0)
                settled = size;
        }
    }
    EXPECT_LE(state.chests.size(), Rules::MaxHeldChests + 1);
    EXPECT_LE(largest, settled + 64) << "only the counters' digits may grow";
    // Stats takes milliseconds, while the other rules take seconds.
    const auto stats = Rules::Stats(state, T * 1000);
    ASSERT_TRUE(stats.result.has_value());
    EXPECT_EQ(stats.result->runner_chests.size(), state.chests.size());
}

TEST(GameRulesTest, StatisticsAreBuiltFromTheStoredState) {
    PlayerState state = Rules::NewPlayer("u", "uuid");
    StoredChest chest;
    Rules::GrantChest(state, "bronze", T, chest);
    Rules::RunAttempt(state, T);
    // The odd 999 ms shows that the server time is passed on in full and not rounded down to
    // seconds.
    const auto stats = Rules::Stats(state, T * 1000 + 999);
    ASSERT_TRUE(stats.result.has_value());
    EXPECT_EQ(stats.server_time, T * 1000 + 999);
    EXPECT_EQ(stats.result->runner_energy, 4);
    EXPECT_EQ(stats.result->boosters.mystberries, Rules::StartBerries);
    ASSERT_EQ(stats.result->runner_chests.size(), 1u);
    // The chest was granted but never started, so it must not report an open time.
    EXPECT_FALSE(stats.result->runner_chests[0].HasOpenTime());
    EXPECT_TRUE(stats.result->HasLastChest());
    EXPECT_EQ(Rules::SetWallet(state, "not base58 0OIl"), Outcome::BadRequest);
    EXPECT_EQ(Rules::SetWallet(state, "4Nd1mBQtrMJVYVfKf2PJy9NZUZdTAsp7D4xWLs4gDB4T"), Outcome::Ok);
}

} // namespace
