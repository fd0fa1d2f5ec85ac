// Berries, pending token and gems through the currencies manager: usable from Init on, taken over
// from each statistics report (and kept when a report has no result), two posts per addition, the
// clamp at 0, purchases at and below the price, and additions that would overflow.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EconomyFixture.h"
#include "data/economy/CurrenciesManager.h"
#include "engine/log/Log.h"
#include "net/ConnectionService.h"

namespace {

using namespace economy_test;
using DudirIvazidazi::Managers::CurrenciesManager;
using DudirIvazidazi::PlayerData::UserDataStore;

// The base class is constructed first, so the engine and the data store exist before Instance and
// Init run. Every test therefore starts with a manager that already listens for reports.
class CurrenciesManagerTest : public EconomyTest {
protected:
    CurrenciesManagerTest() : currencies(CurrenciesManager::Instance()) { currencies.Init(); }

    // A statistics report as the connection service raises it at the end of sign-in.
    void Report(std::int32_t berries, double ptrvk, double gems) {
        net::SecureGetStatsResponse response;
        // The result has to be filled in before its fields can be set; without it the response
        // counts as one with no result.
        response.result = net::SecureGetStatsResponse::Result{};
        response.result->boosters.mystberries = berries;
        response.result->pending_trvk = ptrvk;
        response.result->gems = gems;
        // The event carries no arguments and the manager reads the response from the service, so
        // it must be stored before the event is raised.
        net::ConnectionService::Instance().recentStatResponse = response;
        net::ConnectionService::GetMyStatSuccessfulEvent().Invoke();
    }

    CurrenciesManager& currencies;
};

TEST_F(CurrenciesManagerTest, BalancesCanBeUsedBeforeTheFirstReport) {
    EXPECT_EQ(currencies.CurrentMsb(), 0);
    currencies.AddMsb(40);
    EXPECT_EQ(currencies.CurrentMsb(), 40);
    EXPECT_EQ(currencies.CurrentPtrvk(), 0.0);
}

// The balance stands at 100 - 50 = 50 before the report. Ending at 120 and not 170 shows that the
// server's value replaces the local one.
TEST_F(CurrenciesManagerTest, AReportTakesOverTheServerBalancesSavesAndPostsNothing) {
    Record().SetVeradivaze(100);
    currencies.AddMsb(-50);
    // Drops the two posts of the addition above, so that the empty lists below speak for the
    // report alone.
    ForgetPosts();

    Report(120, 0.75, 3.5);
    EXPECT_EQ(currencies.CurrentMsb(), 120);
    EXPECT_EQ(currencies.CurrentPtrvk(), 0.75);
    EXPECT_EQ(currencies.CurrentTrovikGems(), 3.5);
    EXPECT_TRUE(TakePosts<std::int32_t>().empty());
    EXPECT_TRUE(TakePosts<double>().empty());

    // The report's values reached the file.
    UserDataStore::Instance().Load();
    EXPECT_EQ(Record().Veradivaze(), 120);
    EXPECT_EQ(Record().TrovikGems(), 3.5);
}

// Covers both ways a result can be missing: no response at all, and a response whose result is
// empty. The addition at the end shows that the manager still works afterwards.
TEST_F(CurrenciesManagerTest, AReportWithoutAResultKeepsTheBalances) {
    Record().SetVeradivaze(33);
    engine::LogCapture log;
    net::ConnectionService::Instance().recentStatResponse.reset();
    net::ConnectionService::GetMyStatSuccessfulEvent().Invoke();
    net::ConnectionService::Instance().recentStatResponse = net::SecureGetStatsResponse{};
    net::ConnectionService::GetMyStatSuccessfulEvent().Invoke();
    EXPECT_EQ(currencies.CurrentMsb(), 33);
    EXPECT_TRUE(log.Contains("no result", engine::LogKind::Warning));
    currencies.AddMsb(1);
    EXPECT_EQ(currencies.CurrentMsb(), 34);
}

// Each balance is limited by itself: the two negative ones become 0, while the gems of the same
// report are taken as they are.
TEST_F(CurrenciesManagerTest, NegativeServerBalancesAreKeptAsZero) {
    Report(-5, -0.5, 2.0);
    EXPECT_EQ(currencies.CurrentMsb(), 0);
    EXPECT_EQ(currencies.CurrentPtrvk(), 0.0);
    EXPECT_EQ(currencies.CurrentTrovikGems(), 2.0);
}

// A post carries the new balance, not the amount added: 30 - 50 is posted as 0, first with the
// animate flag and then without it. Setting a value on the record directly posts nothing, which is
// why the setup adds no entries.
TEST_F(CurrenciesManagerTest, EachAdditionPostsTwiceAndClampsAtZero) {
    Record().SetVeradivaze(30);
    currencies.AddMsb(-50);
    EXPECT_EQ(currencies.CurrentMsb(), 0);
    EXPECT_EQ(TakePosts<std::int32_t>(),
              (std::vector<Post<std::int32_t>>{{GlobalDataKind::MsbValChanged, 0, true},
                                               {GlobalDataKind::MsbValChanged, 0, false}}));

    Record().SetTrovikGems(0.1);
    currencies.AddTGems(-0.25);
    currencies.AddPtrvk(1.5);
    // TakePosts picks packs by value type but forgets all of them, so the integer posts are taken
    // before the double additions are made.
    EXPECT_EQ(TakePosts<double>(),
              (std::vector<Post<double>>{{GlobalDataKind::TrovikGemsChanged, 0.0, true},
                                         {GlobalDataKind::TrovikGemsChanged, 0.0, false},
                                         {GlobalDataKind::PendingTrvkValChanged, 1.5, true},
                                         {GlobalDataKind::PendingTrvkValChanged, 1.5, false}}));
}

TEST_F(CurrenciesManagerTest, PurchasesSucceedAtThePriceAndRefuseBelowIt) {
    Record().SetVeradivaze(29);
    EXPECT_FALSE(currencies.BuyForMsb(30));
    // A refused purchase must stay silent as well as leave the balance alone.
    EXPECT_TRUE(TakePosts<std::int32_t>().empty());
    Record().SetVeradivaze(30);
    EXPECT_TRUE(currencies.BuyForMsb(30));
    EXPECT_EQ(currencies.CurrentMsb(), 0);

    Record().SetPendingTRVK(0.49);
    EXPECT_FALSE(currencies.BuyForPtrvk(0.5));
    EXPECT_TRUE(TakePosts<double>().empty());
    // The price equals the balance exactly, so the subtraction gives 0.0 with no rounding
    // remainder.
    Record().SetPendingTRVK(0.5);
    EXPECT_TRUE(currencies.BuyForPtrvk(0.5));
    EXPECT_EQ(currencies.CurrentPtrvk(), 0.0);

    Record().SetTrovikGems(1.0);
    // Comparisons with NaN are false, so a check written only as "balance below price" would let
    // this purchase through. It is refused, and the gem is still there for the next line.
    EXPECT_FALSE(currencies.BuyForTGems(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_TRUE(currencies.BuyForTGems(1.0));
    EXPECT_EQ(currencies.CurrentTrovikGems(), 0.0);
}

TEST_F(CurrenciesManagerTest, AdditionsThatWouldOverflowStopAtTheLimitAndAreLogged) {
    engine::LogCapture log;
    // One below the limit, so adding 5 would pass it by 4.
    Record().SetVeradivaze(std::numeric_limits<std::int32_t>::max() - 1);
    currencies.AddMsb(5);
    EXPECT_EQ(currencies.CurrentMsb(), std::numeric_limits<std::int32_t>::max());

    Record().SetPendingTRVK(std::numeric_limits<double>::max());
    currencies.AddPtrvk(std::numeric_limits<double>::max());
    EXPECT_EQ(currencies.CurrentPtrvk(), std::numeric_limits<double>::max());

    Record().SetTrovikGems(2.0);
    currencies.AddTGems(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(currencies.CurrentTrovikGems(), 2.0);
    // One warning per addition, although each addition posts twice. The NaN amount counts among
    // them, even though it leaves the balance unchanged.
    EXPECT_EQ(CountContaining(log, "passes the limit"), 3);
    // The lines say what happened without quoting the balances.
    EXPECT_EQ(CountContaining(log, "2147483646"), 0);
}

// The listener must go with the object, or the next report would call into a destroyed manager.
// After the destruction the currencies reference is no longer valid, so the balance is read from
// the record, where the 7 must not have arrived.
TEST_F(CurrenciesManagerTest, ADestroyedManagerNoLongerHearsReports) {
    currencies.Init(); // a second Init does not listen twice
    EXPECT_EQ(net::ConnectionService::GetMyStatSuccessfulEvent().Count(), 1u);
    engine.DestroyImmediate(currencies.gameObject());
    EXPECT_EQ(net::ConnectionService::GetMyStatSuccessfulEvent().Count(), 0u);
    Report(7, 0.0, 0.0);
    EXPECT_EQ(Record().Veradivaze(), 0);
}

} // namespace
