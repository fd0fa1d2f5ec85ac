// The stat purchaser: the price formula over purchases and amplifiers, buying with enough and too
// little money, the advert path with the rewarded advert granting, failing, closed early, not
// ready or still waiting, the free pair of the both-stats button, the redraw of the buttons, the
// hint, and the autopilot's purchase.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "StatsWorld.h"
#include "core/time/TimeService.h"
#include "data/economy/EnergyManager.h"
#include "data/profile/Profile.h"
#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "net/ConnectionService.h"
#include "net/FirebaseRemoteConfigService.h"
#include "net/ServerTime.h"
#include "ui/stats/StatsPurchaserCtrl.h"

namespace {

using run::StatKind;
using stats_test::StatsWorld;
using ui::StatsPurchaserCtrl;

// Checks the price arithmetic through the static StatPrice, then the whole purchase through a
// placed controller. The StatsPurchaserTest fixture listens for the controller's finish event and
// collects each gained stat with the object sent along. A typical test sets the purchase counters,
// calls Init, sets the money and clicks a button, then compares the gains with the saved record,
// the money, the adverts and the reports. The buttons are redrawn on an engine step, so a cover or
// label is checked after one.
TEST(StatPriceTest, ThePriceGrowsByTheAmplifierPerPurchaseBeyondTheFirst) {
    // The price is start times amplifier to the power n - 1, with n = 0 priced like n = 1. For n =
    // 4 that is 100 * 1.5^3 = 337.5, shown as 338; for n = 5 it is 506.25, shown as 506.
    const std::int64_t expected[] = {100, 100, 150, 225, 338, 506, 759};
    for (std::int32_t n = 0; n < 7; ++n)
        EXPECT_EQ(StatsPurchaserCtrl::StatPrice(100.0f, 1.5f, n), expected[n]) << n;
}

// A start price or product that is not above zero gives the fallback of 10000, and large products
// stop at 10^12, which single precision holds as 999999995904. With start 1000 and amplifier 10, n
// = 10 means nine steps and lands exactly there.
TEST(StatPriceTest, FallbackCapAndDegenerateAmplifiers) {
    // NaN compares false with every number, so a check for a product at or below zero would not
    // catch it by itself.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float start, ampl;
        std::int32_t n;
        std::int64_t price;
    } cases[] = {
        {0.0f, 1.5f, 3, 10000},                 // start price 0
        {-5.0f, 1.5f, 0, 10000},                // start price below 0
        {100.0f, -2.0f, 2, 10000},              // a product below 0
        {100.0f, -2.0f, 3, 400},                // the sign comes back
        {100.0f, 0.0f, 5, 10000},               // a product of 0
        {100.0f, nan, 3, 10000},                // not a number
        {1000.0f, 10.0f, 10, 999999995904},     // reaches the cap
        {1000.0f, 10.0f, 11, 999999995904},     // and stays there
        {1000.0f, 10.0f, 9, 99999997952},       // 10^11 in single precision
        {100.0f, 1.0f, std::numeric_limits<std::int32_t>::max(), 100},
        {100.0f, 3.0f, std::numeric_limits<std::int32_t>::max(), 999999995904},
        {100.0f, -3.0f, std::numeric_limits<std::int32_t>::max(), 999999995904}, // even steps: +inf
        {2.5f, 1.0f, 1, 2},                     // half to even
        {3.5f, 1.0f, 1, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatsPurchaserCtrl::StatPrice(c.start, c.ampl, c.n), c.price)
            << c.start << " x " << c.ampl << " n=" << c.n;
}

class StatsPurchaserTest : public StatsWorld {
protected:
    // The base constructor has already registered the content templates, so one can be placed in
    // the initialiser list. The gains and items vectors exist by the time the body adds the
    // listener that fills them.
    StatsPurchaserTest() : ctrl(PlaceTemplate<StatsPurchaserCtrl>(content::statpaths::kStatsPurchaser)) {
        ctrl.AddEventListener(Selvane::ChangedEventHandler::From(
            [this](Selvane::Observable*, const Selvane::ERespond& respond) {
                // The kind is checked before the cast, because the pack read below belongs to this
                // event.
                if (respond.Kind<Selvane::StreamEventType>() != Selvane::StreamEventType::Process_End_Finish)
                    return;
                // Slot 0 holds the stat and slot 1 a handle to the upgrade item of the button that
                // was used.
                const auto& pack = engine::As<Selvane::Pack>(respond.Data());
                gains.push_back(pack.At<StatKind>(0));
                items.push_back(pack.At<engine::Handle<engine::GameObject>>(1).Get());
            }));
        // Adverts start switched off, so a test of the advert path has to enable them itself.
        EnableAds(false);
        // A player who has gained no point yet.
        Record().SetPowerPointsPurchased(0);
        Record().SetPowerPointsByAd(0);
        Record().SetHealthPointsPurchased(0);
        Record().SetHealthPointsByAd(0);
    }

    void EnableAds(bool enabled) { Project::Internal::PlayerData::Profile::Instance().EnableAds = enabled; }
    // Init as the start screen calls it, then the end-of-frame redraw.
    void Init(float ampl) {
        ctrl.Init(ampl);
        // A step of zero seconds lets the redraw run without moving any timed cover forward.
        engine.Step(0.0);
    }
    // A failed ASSERT returns from this helper but not from the test that called it, so the test
    // is marked as failed and carries on.
    void Click(const engine::Handle<ui::UIStatBtn>& button) { ASSERT_TRUE(button->_button->Press()); }
    engine::GameObject* Item(const engine::Handle<ui::UIStatBtn>& button) { return button->_fxUpgrade_item.Get(); }
    static bool AdCover(const engine::Handle<ui::UIStatBtn>& b) { return b->_adCover->activeSelf(); }
    static bool NoAdCover(const engine::Handle<ui::UIStatBtn>& b) { return b->_noAdCover->activeSelf(); }
    engine::PreferencesStore& Prefs() { return engine.System<engine::Application>().Preferences(); }

    StatsPurchaserCtrl& ctrl;
    std::vector<StatKind> gains;
    std::vector<engine::GameObject*> items;
};

TEST_F(StatsPurchaserTest, InitTakesTheStartPriceFromTheGameParametersAndTheGivenCostIncreaser) {
    Record().SetPowerPointsPurchased(3);
    Record().SetHealthPointsPurchased(1);
    Record().SetHealthPointsByAd(4); // by-advert points never raise a price
    Init(1.5f);
    // Three purchases mean two steps: 100 * 1.5 * 1.5 = 225. The second Init replaces the
    // amplifier, giving 100 * 2 * 2 = 400.
    EXPECT_EQ(ctrl.GetStatPrice(StatKind::Power), 225);
    EXPECT_EQ(ctrl.GetStatPrice(StatKind::Health), 100);
    // One purchase plus four points by advert, counted from level 1, gives 6.
    EXPECT_EQ(ctrl.GetStatLevel(StatKind::Health), 6);
    Init(2.0f);
    EXPECT_EQ(ctrl.GetStatPrice(StatKind::Power), 400);
}

TEST_F(StatsPurchaserTest, MoneyEqualToThePriceBuysThePointAndEverythingFollowsTheSave) {
    Record().SetPowerPointsPurchased(2);
    Init(1.5f);
    // Exactly the price after two purchases, so a strict comparison would wrongly refuse it.
    SetMoney(150);
    Click(ctrl._powerBtn);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(gains, std::vector<StatKind>{StatKind::Power});
    EXPECT_EQ(items, std::vector<engine::GameObject*>{Item(ctrl._powerBtn)});
    ASSERT_EQ(StatReports().size(), 1u);
    // Reloading the store first means the counter below comes from the saved data and not from the
    // object changed in memory.
    DudirIvazidazi::PlayerData::UserDataStore::Instance().Load();
    EXPECT_EQ(Record().PowerPointsPurchased(), 3); // saved
    // Redrawn: the next price (225) is out of reach, so the Power button offers the advert.
    EXPECT_TRUE(AdCover(ctrl._powerBtn));
    EXPECT_TRUE(AdCover(ctrl._unifiedBtn));
}

TEST_F(StatsPurchaserTest, ShortMoneyWithoutAdvertsGrantsThePointAtOnceWithoutRaisingThePrice) {
    Init(1.5f);
    // One short of the price of 100. With adverts disabled the point is granted straight away, the
    // money is kept, and the by-advert counter rises in place of the purchase counter.
    SetMoney(99);
    Click(ctrl._healthBtn);
    EXPECT_EQ(Money(), 99);
    EXPECT_EQ(gains, std::vector<StatKind>{StatKind::Health});
    EXPECT_EQ(Record().HealthPointsByAd(), 1);
    EXPECT_EQ(ctrl.GetStatPrice(StatKind::Health), 100);
    EXPECT_EQ(ctrl.GetStatLevel(StatKind::Health), 2);
    const auto reports = StatReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0], platform::LoggedEvent{});
}

TEST_F(StatsPurchaserTest, TheRewardedAdvertGrantsOnceWhenItsRewardArrives) {
    EnableAds(true);
    Init(1.5f);
    SetMoney(0);
    // The advert must be loaded before the click, or the click takes the not-ready path.
    LoadRewarded();
    Click(ctrl._powerBtn);
    // The click only opens a pending watch; the gain waits for the reward, which arrives in the
    // frames below.
    EXPECT_EQ(ctrl.PendingAdWatches(), 1u);
    EXPECT_TRUE(gains.empty());
    engine.RunFrames(5, 0.1); // displayed, reward received, hidden
    EXPECT_EQ(gains, std::vector<StatKind>{StatKind::Power});
    EXPECT_EQ(Record().PowerPointsByAd(), 1);
    EXPECT_FALSE(NoAdCover(ctrl._powerBtn)); // the closing after the reward reaches nothing
    EXPECT_EQ(ctrl.PendingAdWatches(), 0u);
    EXPECT_EQ(StatReports().size(), 1u);
}

TEST_F(StatsPurchaserTest, AnAdvertClosedEarlyFailedOrMissingGrantsNothingAndShowsTheNoAdvertCover) {
    EnableAds(true);
    Init(1.5f);
    SetMoney(0);
    const struct {
        const char* name;
        bool load;
        platform::Outcome show;
    } cases[] = {{"closed early", true, platform::Outcome::Cancel()},
                 {"failed to display", true, platform::Outcome::Fault("no fill")},
                 {"not ready", false, platform::Outcome::Success()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.load)
            LoadRewarded();
        // Queued before the click, because showing the advert is what consumes the scripted
        // outcome.
        Ads().Scripts().Push(std::string("Show:") + stats_test::kRewardUnit, c.show);
        Click(ctrl._healthBtn);
        engine.RunFrames(5, 0.1);
        EXPECT_TRUE(NoAdCover(ctrl._healthBtn));
        EXPECT_TRUE(gains.empty());
        EXPECT_EQ(Record().HealthPointsByAd(), 0);
        EXPECT_EQ(ctrl.PendingAdWatches(), 0u);
        // Lets the one-second cover come down, so the next case cannot pass on a cover left over
        // from this one.
        Seconds(1.1);
    }
    EXPECT_TRUE(StatReports().empty());
}

TEST_F(StatsPurchaserTest, TheAdvertWaitAfterTheWinScreensAdvertKeepsThePathClosed) {
    net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues({{"watch_reward_ad_delay", "60"}});
    EnableAds(true);
    const double now = Services::Time::TimeService::ConvertDateTimeToDouble(net::ServerTime::Instance().UtcNow());
    // The last claim lies 30 seconds back in a wait of 60, so the wait is about half over. The
    // cast drops the fraction of a second, which is far too small to matter here.
    Prefs().SetInt("last_claim_reward_ad_time", static_cast<std::int32_t>(now) - 30);
    Init(1.5f);
    EXPECT_GT(ctrl.GetAdCooldownLeft(), 0.0);
    SetMoney(0);
    LoadRewarded();
    Click(ctrl._powerBtn);
    EXPECT_TRUE(NoAdCover(ctrl._powerBtn));
    // The advert was loaded, so a count of zero shows that the click was refused before it reached
    // the ad mediation.
    EXPECT_EQ(Ads().Calls().Count(std::string("ShowRewarded:") + stats_test::kRewardUnit + ":" +
                                  StatsPurchaserCtrl::kPowerPlacement.Text()),
              0u);

    Prefs().DeleteKey("last_claim_reward_ad_time"); // never claimed: far in the past
    EXPECT_LT(ctrl.GetAdCooldownLeft(), -1e9);
}

TEST_F(StatsPurchaserTest, BothStatsCostThePowerPriceAndAnnouncePowerFirst) {
    Record().SetPowerPointsPurchased(2);
    Init(1.5f);
    // Enough for the Power price alone: Health at its own price of 100 would bring the pair to
    // 250.
    SetMoney(150);
    Click(ctrl._unifiedBtn);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(gains, (std::vector<StatKind>{StatKind::Power, StatKind::Health}));
    // Both gains carry the unified button's item, not the items of the two single-stat buttons.
    EXPECT_EQ(items, (std::vector<engine::GameObject*>{Item(ctrl._unifiedBtn), Item(ctrl._unifiedBtn)}));
    EXPECT_EQ(Record().PowerPointsPurchased(), 3);
    EXPECT_EQ(Record().HealthPointsPurchased(), 1);
    EXPECT_EQ(ctrl.GetStatPrice(StatKind::Health), 100); // its own counter
    EXPECT_EQ(StatReports().size(), 2u);
}

TEST_F(StatsPurchaserTest, TheFreePairIsGivenOnceThenTheNoUpgradeNoticeShows) {
    net::SecureGetStatsResponse stats;
    stats.result = net::SecureGetStatsResponse::Result{};
    // Set before the click so that the rise from 4 to 5 below shows the local copy being counted
    // up without a new response.
    stats.result->rewarded_score = 4;
    net::ConnectionService::Instance().recentStatResponse = stats;
    Init(1.5f);
    SetMoney(0);
    Click(ctrl._unifiedBtn);
    EXPECT_EQ(gains, (std::vector<StatKind>{StatKind::Power, StatKind::Health}));
    EXPECT_EQ(Record().PowerPointsByAd(), 1);
    EXPECT_EQ(Record().HealthPointsByAd(), 1);
    // The pair counts as one watched advert although it gives two points.
    EXPECT_EQ(Record().TempAdsWatched(), 1);
    EXPECT_EQ(net::ConnectionService::Instance().recentStatResponse->result->rewarded_score, 5);
    EXPECT_EQ(Prefs().GetInt("statPurchasedByAd"), 1);
    EXPECT_EQ(StatReports().size(), 2u);

    Click(ctrl._unifiedBtn);
    // Still the two gains of the first click: the second one gives nothing and puts up the notice.
    EXPECT_EQ(gains.size(), 2u);
    EXPECT_TRUE(ctrl._unifiedBtn->noUpgradesAvailable->gameObject().activeSelf());
}

TEST_F(StatsPurchaserTest, TheRedrawFollowsEachStatsOwnPriceAndTheHintFollowsTheCounters) {
    Record().SetHealthPointsPurchased(4); // Health costs 338, Power 100
    // Calls the controller directly, not the helper, so the money can be set before the redraw.
    // With 200 the redraw finds Power at 100 affordable and Health at 338 not.
    ctrl.Init(1.5f);
    EXPECT_FALSE(ctrl._buyStatsHint->activeSelf()); // a point is owned
    SetMoney(200);
    engine.Step(0.0);
    EXPECT_FALSE(AdCover(ctrl._powerBtn));
    EXPECT_EQ(ctrl._powerBtn->_tField->text(), "100");
    // The both-stats button follows the Power price, so the dear Health point does not bring its
    // cover up.
    EXPECT_FALSE(AdCover(ctrl._unifiedBtn));
    EXPECT_TRUE(AdCover(ctrl._healthBtn));

    Record().SetHealthPointsPurchased(0);
    Init(1.5f);
    EXPECT_TRUE(ctrl._buyStatsHint->activeSelf()); // a fresh player
    Click(ctrl._powerBtn);
    EXPECT_FALSE(ctrl._buyStatsHint->activeSelf());
}

TEST_F(StatsPurchaserTest, OnlyClicksReachThePurchaseAndADisabledControllerHearsNone) {
    Init(1.5f);
    SetMoney(1000);
    // A different event kind sent through the same button, which must not be taken for a click.
    ctrl._powerBtn->DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::Process_End_Start, engine::Boxed()));
    EXPECT_TRUE(gains.empty());
    // Switching the object off and on must not stack listeners; a second one would turn the next
    // click into two gains.
    ctrl.gameObject().SetActive(false);
    ctrl.gameObject().SetActive(true);
    Click(ctrl._powerBtn);
    EXPECT_EQ(gains.size(), 1u); // one listener per button after re-enabling
    ctrl.SetEnabled(false);
    // Sent straight from the button, so the event goes out whatever the button's own state, and
    // the count shows whether the disabled controller reacted.
    ctrl._powerBtn->DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::Process_Start, engine::Boxed()));
    EXPECT_EQ(gains.size(), 1u);
}

TEST_F(StatsPurchaserTest, TheAutopilotBuysWithMoneyOnlyWhenItCanPay) {
    // Adverts are on so that an advert would be possible; the autopilot must return false without
    // asking for one.
    EnableAds(true);
    Init(1.5f);
    SetMoney(99);
    EXPECT_FALSE(ctrl.BuyWithMoneyIfAffordable(StatKind::Health));
    EXPECT_TRUE(gains.empty());
    EXPECT_EQ(Ads().Calls().Calls().size(), 0u);
    SetMoney(100);
    EXPECT_TRUE(ctrl.BuyWithMoneyIfAffordable(StatKind::Health));
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Record().HealthPointsPurchased(), 1);
    EXPECT_EQ(gains, std::vector<StatKind>{StatKind::Health});
    // The purchase is announced like a click, with the item of the stat's own button.
    EXPECT_EQ(items, std::vector<engine::GameObject*>{Item(ctrl._healthBtn)});
}

} // namespace
