// Money, level money and tickets through the finance manager: purchases at and below the price,
// the clamp at 0, the level-money cut with its rounding, additions that would overflow, the posts
// the HUD counters redraw from, and cells that follow the store's current record.

#include <gtest/gtest.h>

#include <limits>

#include "EconomyFixture.h"
#include "data/economy/FinanceManager.h"
#include "engine/log/Log.h"

namespace {

using namespace economy_test;
using DudirIvazidazi::Managers::FinanceManager;
using DudirIvazidazi::PlayerData::UserDataStore;

// The bounds of the two balance types: money and level money are kept in 64 bits, tickets are
// shown in 32.
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();

// The base class sets up the engine, the record and the post listeners before this constructor
// runs, so Init finds them ready.
class FinanceManagerTest : public EconomyTest {
protected:
    FinanceManagerTest() : finance(FinanceManager::Instance()) { finance.Init(); }
    // Refers to the shared instance; the fixture does not own it, and every test runs Init on it
    // again.
    FinanceManager& finance;
};

TEST_F(FinanceManagerTest, BuyItemSucceedsAtThePriceAndRefusesBelowIt) {
    struct Case {
        std::int64_t money, price;
        bool bought;
        std::int64_t left;
    };
    // The comparison is inclusive: 100 buys for 100, and 0 buys for 0. A refusal leaves the
    // balance as it was, as in 99 for 100.
    const Case cases[] = {
        {100, 100, true, 0}, {99, 100, false, 99}, {250, 40, true, 210}, {0, 0, true, 0}, {0, 1, false, 0},
    };
    for (const Case& c : cases) {
        Record().SetGold(c.money);
        // Drops what setting up the balance may have posted, so the check below sees the purchase
        // alone.
        ForgetPosts();
        EXPECT_EQ(finance.BuyItem(c.price), c.bought) << c.money << " for " << c.price;
        EXPECT_EQ(finance.CurrentMoney(), c.left);
        const auto posts = TakePosts<std::int64_t>();
        // A purchase posts the new balance once, with the animation flag set. A refusal must stay
        // silent, or the counter would animate without a change.
        if (c.bought)
            EXPECT_EQ(posts,
                      (std::vector<Post<std::int64_t>>{{GlobalDataKind::MoneyValChanged, c.left, true}}));
        else
            EXPECT_TRUE(posts.empty());
    }
}

TEST_F(FinanceManagerTest, TicketPurchasesFollowTheSameRule) {
    Record().SetTrovikGold(5);
    EXPECT_FALSE(finance.BuyForTickets(6));
    EXPECT_TRUE(TakePosts<std::int32_t>().empty());
    EXPECT_TRUE(finance.BuyForTickets(5));
    EXPECT_EQ(finance.CurrentTickets(), 0);
    // A ticket change posts twice, first animated and then not, unlike money, which posts once.
    // The order counts, because the lists are compared entry by entry.
    EXPECT_EQ(TakePosts<std::int32_t>(),
              (std::vector<Post<std::int32_t>>{{GlobalDataKind::TicketsChanged, 0, true},
                                               {GlobalDataKind::TicketsChanged, 0, false}}));
}

TEST_F(FinanceManagerTest, SubtractingMoreThanTheBalanceLeavesZero) {
    Record().SetGold(30);
    // 30 - 50 would be -20; the balance stops at 0, and the post carries the clamped value. Level
    // money (3 - 4) and tickets (2 - 3) follow the same rule below.
    finance.AddMoney(-50);
    EXPECT_EQ(finance.CurrentMoney(), 0);
    EXPECT_EQ(TakePosts<std::int64_t>(),
              (std::vector<Post<std::int64_t>>{{GlobalDataKind::MoneyValChanged, 0, true}}));

    Record().SetTempGold(3);
    finance.AddLevelMoney(-4);
    EXPECT_EQ(finance.CurrentLevelMoney(), 0);

    Record().SetTrovikGold(2);
    finance.AddTickets(-3);
    EXPECT_EQ(finance.CurrentTickets(), 0);
}

TEST_F(FinanceManagerTest, CutLevelMoneyRemovesTheRoundedShareAndPostsTheRest) {
    struct Case {
        std::int64_t level;
        float percent;
        std::int64_t cut, left;
    };
    // Halves go to the even neighbour: 50 % of 3 is 1.5 and cuts 2, 25 % of 10 is 2.5 and also
    // cuts 2, 50 % of 7 is 3.5 and cuts 4. Cut and rest always add up to the old level money.
    const Case cases[] = {
        {3, 50.0f, 2, 1},
        {10, 25.0f, 2, 8},
        {7, 50.0f, 4, 3},
        {5368718, 100.0f, 5368718, 0},
        {5368719, 100.0f, 5368719, 0}, // 100 % always empties, also past float precision
        {kMax64, 100.0f, kMax64, 0},
        {0, 30.0f, 0, 0},
        {40, 0.0f, 0, 40},
    };
    for (const Case& c : cases) {
        Record().SetTempGold(c.level);
        ForgetPosts();
        EXPECT_EQ(finance.CutLevelMoney(c.percent), c.cut) << c.level << " at " << c.percent << " %";
        EXPECT_EQ(finance.CurrentLevelMoney(), c.left);
        // The rest is posted even when nothing was cut, as in the rows with 0 money or 0 percent,
        // so callers can count on one post per cut.
        EXPECT_EQ(TakePosts<std::int64_t>(),
                  (std::vector<Post<std::int64_t>>{{GlobalDataKind::MoneyValLevelChanged, c.left, true}}));
    }
}

TEST_F(FinanceManagerTest, AdditionsThatWouldOverflowStopAtTheLimitAndAreLogged) {
    engine::LogCapture log;
    // Five below the limit plus 10 would overflow a signed 64-bit value, which is undefined in
    // C++. The bound therefore has to be tested before the addition and not read off its result.
    Record().SetGold(kMax64 - 5);
    finance.AddMoney(10);
    EXPECT_EQ(finance.CurrentMoney(), kMax64);

    Record().SetTempGold(kMax64);
    // The widest case, the limit added to itself.
    finance.AddLevelMoney(kMax64);
    EXPECT_EQ(finance.CurrentLevelMoney(), kMax64);

    Record().SetTrovikGold(kMax32);
    finance.AddTickets(1);
    EXPECT_EQ(finance.CurrentTickets(), kMax32);
    // One line for each of the three additions stopped above: money, level money and tickets.
    EXPECT_EQ(CountContaining(log, "passes the limit"), 3);
    // The lines say what happened without quoting the balances.
    EXPECT_EQ(CountContaining(log, "9223372036854775802"), 0);

    // A subtraction from the limit is exact again.
    finance.AddTickets(-kMax32);
    EXPECT_EQ(finance.CurrentTickets(), 0);
}

TEST_F(FinanceManagerTest, RefreshesPostTheCurrentValueWithoutAnimation) {
    Record().SetGold(12);
    Record().SetTempGold(7);
    Record().SetTrovikGold(3);
    // The argument picks the counter: true posts the money, 12, and false the level money, 7. Each
    // call posts only its own kind.
    finance.RefreshMoneyView(true);
    finance.RefreshMoneyView(false);
    EXPECT_EQ(TakePosts<std::int64_t>(),
              (std::vector<Post<std::int64_t>>{{GlobalDataKind::MoneyValChanged, 12, false},
                                               {GlobalDataKind::MoneyValLevelChanged, 7, false}}));
    finance.RefreshTicketsView();
    // A refresh posts tickets once, without the animated post that a change sends first.
    EXPECT_EQ(TakePosts<std::int32_t>(),
              (std::vector<Post<std::int32_t>>{{GlobalDataKind::TicketsChanged, 3, false}}));
    EXPECT_EQ(finance.CurrentMoney(), 12);
}

TEST_F(FinanceManagerTest, InSeasonModeMoneyAndTicketsLiveInTheProfile) {
    Record().SetGold(70);
    Record().SetTrovikGold(9);
    // From here the same calls read and write the profile: money goes to gems and tickets to
    // seasonVal. The 70 and 9 in the record are left for later.
    SeasonOn();
    provider.data.gems = 5;
    provider.data.seasonVal = 3;
    ForgetPosts();

    finance.AddMoney(10);
    // 5 + 10, counted from the profile's own balance; had the record's money been used, the result
    // would be 80.
    EXPECT_EQ(provider.data.gems, 15);
    EXPECT_EQ(TakePosts<std::int64_t>(),
              (std::vector<Post<std::int64_t>>{{GlobalDataKind::MoneyValChanged, 15, true}}));
    EXPECT_TRUE(finance.BuyForTickets(3));
    EXPECT_EQ(provider.data.seasonVal, 0);

    // Back in local mode the record's figures reappear unchanged, so nothing done during the
    // season leaked into them.
    Record().SetSeason_isSwitchedOn(false);
    EXPECT_EQ(finance.CurrentMoney(), 70);
    EXPECT_EQ(finance.CurrentTickets(), 9);
}

TEST_F(FinanceManagerTest, SeasonTicketsBeyondThe32BitRangeKeepTheirWholeValue) {
    // The profile keeps the season tickets in 64 bits; only what is shown stops at the 32-bit
    // bound, and every change is made on the whole value.
    constexpr std::int64_t kHuge = std::int64_t{1} << 40;
    SeasonOn();
    provider.data.seasonVal = kHuge;
    ForgetPosts();

    finance.AddTickets(1);
    EXPECT_EQ(provider.data.seasonVal, kHuge + 1);
    // The whole value is far above the 32-bit bound, so the shown figure and both posts stop there
    // while the profile gains its one ticket.
    EXPECT_EQ(finance.CurrentTickets(), kMax32);
    EXPECT_EQ(TakePosts<std::int32_t>(),
              (std::vector<Post<std::int32_t>>{{GlobalDataKind::TicketsChanged, kMax32, true},
                                               {GlobalDataKind::TicketsChanged, kMax32, false}}));

    // kHuge + 1 - 100 is kHuge - 99. Paying from the shown figure would have cut the balance down
    // to the 32-bit range.
    EXPECT_TRUE(finance.BuyForTickets(100));
    EXPECT_EQ(provider.data.seasonVal, kHuge - 99);
    // Taking away the largest 32-bit value would give 0 if the shown figure were the starting
    // point. The whole value keeps nearly all of its size.
    finance.AddTickets(-kMax32);
    EXPECT_EQ(provider.data.seasonVal, kHuge - 99 - kMax32);
    // A refresh only reads; it must not write the clamped figure back into the profile.
    finance.RefreshTicketsView();
    EXPECT_EQ(provider.data.seasonVal, kHuge - 99 - kMax32);
}

TEST_F(FinanceManagerTest, CellsReadTheRecordTheStoreHoldsNow) {
    finance.AddMoney(500);
    EXPECT_EQ(Record().Gold(), 500);
    // Puts a fresh record in the store. A cell still tied to the earlier record would go on
    // showing 500 and would add the 20 in the wrong place.
    UserDataStore::Instance().ResetData();
    EXPECT_EQ(finance.CurrentMoney(), 0);
    finance.AddMoney(20);
    EXPECT_EQ(Record().Gold(), 20);
}

} // namespace
