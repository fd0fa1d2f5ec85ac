// The ads facade over the ad-mediation and event-analytics stand-ins: unit ids through the id
// source, interstitial pacing frame by frame in scaled time, rewarded shows and the reports.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/user/PlayerDataFixture.h"
#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"
#include "core/timers/SimpleTimer.h"
#include "data/economy/FinanceManager.h"
#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "engine/loop/Engine.h"
#include "services/AdsFacade.h"
#include "platform/ads/AdMediation.h"
#include "platform/analytics/EventSdk.h"

namespace {

using DudirIvazidazi::Managers::FinanceManager;
using DudirIvazidazi::PlayerData::UserData;
using DudirIvazidazi::PlayerData::UserDataStore;
using HyperUtils::Timers::SimpleTimer;
using net::AdsFacade;
using net::AdUnitIdKind;
using net::AdUnitIdSource;
using platform::EventParameters;
using platform::LoggedEvent;

// The three ids differ from each other, so an answer given for the wrong kind shows up as a wrong
// call text or a banner that was not shown.
constexpr const char* kInterstitialUnit = "unit-interstitial";
constexpr const char* kBannerUnit = "unit-banner";
constexpr const char* kRewardUnit = "unit-reward";

// Starts each test with the stores initialised, an id source that answers the three kinds, and a
// banner already created. The tests then drive the facade and read the outcome from the
// mediation's call list, the logged events and the shared timer.
class AdsFacadeTest : public player_data_test::PlayerDataTest {
protected:
    AdsFacadeTest() {
        UserDataStore::Instance().Init();
        FinanceManager::Instance().Init();
        // The listener answers inside the request through the MethOut callback, so GetAdUnitId has
        // its id when the call returns. Requests of another event type are left unanswered and
        // uncounted.
        source->AddEventListener(Selvane::ChangedEventHandler::From(
            [this](Selvane::Observable*, const Selvane::ERespond& request) {
                if (request.Kind<Selvane::StreamEventType>() != Selvane::StreamEventType::GetData)
                    return;
                ++idRequests;
                switch (engine::As<AdUnitIdKind>(request.Data())) {
                case AdUnitIdKind::InterstitialId:
                    request.MethOut()(engine::Boxed(std::string(kInterstitialUnit)));
                    return;
                case AdUnitIdKind::BannerId:
                    request.MethOut()(engine::Boxed(std::string(kBannerUnit)));
                    return;
                case AdUnitIdKind::RewardId:
                    request.MethOut()(engine::Boxed(std::string(kRewardUnit)));
                    return;
                }
            }));
        // The facade and the fixture share the source, so a test can swap in another one or null
        // while this one stays alive.
        AdsFacade::SetAdUnitIdSource(source);
        Ads().CreateBanner(kBannerUnit);
    }
    platform::AdMediation& Ads() { return engine.System<platform::AdMediation>(); }
    const std::vector<LoggedEvent>& Events() { return engine.System<platform::EventAnalytics>().Events(); }
    UserData& Data() { return Record(); }
    SimpleTimer& Timer() { return SimpleTimer::Instance(); }

    void LoadInterstitial() {
        Ads().LoadInterstitial(kInterstitialUnit);
        // A zero-length frame lets the load finish without moving the cooldown on, which the
        // pacing tests count in tenths of a second. The ASSERT below leaves just this helper, not
        // the calling test.
        engine.Step(0.0);
        ASSERT_TRUE(Ads().IsInterstitialReady(kInterstitialUnit));
    }
    void LoadRewarded() {
        Ads().LoadRewarded(kRewardUnit);
        engine.Step(0.0);
        ASSERT_TRUE(Ads().IsRewardedReady(kRewardUnit));
    }
    std::size_t InterstitialsShown() {
        // The placement is part of the recorded text, so a show under another name than "next"
        // would not be counted.
        return Ads().Calls().Count(std::string("ShowInterstitial:") + kInterstitialUnit + ":next");
    }
    // Moves on a level with a fresh advert loaded, as the run controller does after each show.
    void PassAndTry(std::int32_t passCount) {
        Data().MechanicPassCount = passCount;
        // A held-back try can leave its advert loaded, so a new one is asked for just when none is
        // ready. With an advert in place, a refusal must come from the level rule or the timer.
        if (!Ads().IsInterstitialReady(kInterstitialUnit))
            LoadInterstitial();
        AdsFacade::TryShowInterstitial("next");
    }

    std::shared_ptr<AdUnitIdSource> source = std::make_shared<AdUnitIdSource>("owner");
    int idRequests = 0;
};

TEST_F(AdsFacadeTest, UnitIdsComeFromTheSourceAndAreEmptyWithoutAnAnswer) {
    EXPECT_EQ(AdsFacade::GetAdUnitId(AdUnitIdKind::InterstitialId), kInterstitialUnit);
    EXPECT_EQ(AdsFacade::GetAdUnitId(AdUnitIdKind::BannerId), kBannerUnit);
    EXPECT_EQ(AdsFacade::GetAdUnitId(AdUnitIdKind::RewardId), kRewardUnit);
    // A source nobody listens to gives no answer, and a null source cannot be asked; in both cases
    // the caller gets an empty id instead of a failure.
    AdsFacade::SetAdUnitIdSource(std::make_shared<AdUnitIdSource>("nobody listens"));
    EXPECT_EQ(AdsFacade::GetAdUnitId(AdUnitIdKind::RewardId), "");
    AdsFacade::SetAdUnitIdSource(nullptr);
    EXPECT_EQ(AdsFacade::GetAdUnitId(AdUnitIdKind::BannerId), "");
}

// A plain TEST, because the fixture would set a source itself. The inner scope ends the first
// engine before the second is built, so the check shows that the source does not outlive its
// engine.
TEST(AdsFacadeFreshEngineTest, NoSourceBeforeTheRunControllerSetsOneEvenAfterAnotherEngine) {
    {
        engine::Engine first;
        AdsFacade::SetAdUnitIdSource(std::make_shared<AdUnitIdSource>("first"));
    }
    engine::Engine second;
    EXPECT_EQ(AdsFacade::GetAdUnitId(AdUnitIdKind::InterstitialId), "");
    EXPECT_EQ(AdsFacade::PendingRewarded(), nullptr);
}

TEST_F(AdsFacadeTest, GameStartSetsTheFirstLevelAnInterstitialMayAppear) {
    Data().MechanicPassCount = 1;
    AdsFacade::ReportGameStart();
    // The next level is pass count plus density minus one: 1 + 2 - 1 = 2. The pass count must
    // exceed it, so pass 2 shows nothing and pass 3 does.
    EXPECT_EQ(Timer().NextAvailableLevel, 2);
    PassAndTry(2);
    EXPECT_EQ(InterstitialsShown(), 0u);
    PassAndTry(3);
    EXPECT_EQ(InterstitialsShown(), 1u);
    EXPECT_TRUE(Timer().IsLaunched());
}

TEST_F(AdsFacadeTest, PacingNeedsDensityPassesAndAnIdleTimerInScaledTime) {
    Timer().Timer = 1.0f;
    // The show at pass 5 moves the next level to 5 + 2 - 1 = 6 and starts the 1 s cooldown. Once
    // that has run out, pass 6 is refused by the level rule alone, as 6 does not exceed 6.
    PassAndTry(5);
    ASSERT_EQ(InterstitialsShown(), 1u);
    EXPECT_EQ(Timer().NextAvailableLevel, 6);
    engine.RunFrames(20, 0.1); // the 1 s cooldown is over
    ASSERT_FALSE(Timer().IsLaunched());
    PassAndTry(6);
    EXPECT_EQ(InterstitialsShown(), 1u);

    // At pass 7 the level allows one, but a new cooldown that time scale 0 freezes holds it back.
    PassAndTry(7);
    ASSERT_EQ(InterstitialsShown(), 2u);
    // The show at pass 7 set the next level to 8, so pass 9 meets the level rule and the refusal
    // can only come from the cooldown. A hundred frames of 0.1 s count for nothing at scale 0.
    engine.SetTimeScale(0.0f);
    engine.RunFrames(100, 0.1);
    PassAndTry(9);
    EXPECT_EQ(InterstitialsShown(), 2u);
    engine.SetTimeScale(2.0f);
    engine.RunFrames(4, 0.1); // 0.8 s of scaled time
    PassAndTry(9);
    EXPECT_EQ(InterstitialsShown(), 2u);
    // Two more frames bring the scaled time to 6 x 0.1 x 2 = 1.2 s, past the 1 s cooldown.
    engine.RunFrames(2, 0.1);
    PassAndTry(9);
    EXPECT_EQ(InterstitialsShown(), 3u);
}

TEST_F(AdsFacadeTest, InterstitialNeedsALoadedAdvertAndAskedForTheIdTwice) {
    Data().MechanicPassCount = 4;
    // With nothing loaded, the try must leave the pacing untouched: no timer start and no move of
    // the next level. Otherwise a missing advert would delay the next one.
    AdsFacade::TryShowInterstitial("next");
    EXPECT_EQ(InterstitialsShown(), 0u);
    EXPECT_FALSE(Timer().IsLaunched());
    EXPECT_EQ(Timer().NextAvailableLevel, 0);
    LoadInterstitial();
    // Reset here because the earlier try and its lookups must not enter the count; the two
    // requests below belong to one successful show.
    idRequests = 0;
    AdsFacade::TryShowInterstitial("next");
    EXPECT_EQ(InterstitialsShown(), 1u);
    EXPECT_EQ(idRequests, 2);
}

TEST_F(AdsFacadeTest, DensityZeroShowsWheneverTheTimerIsIdle) {
    // With density 0 the next level after a show at pass 1 is 1 + 0 - 1 = 0, so the same pass
    // count qualifies again. The zero cooldown still needs a frame to end, which the Step in the
    // loop supplies.
    Timer().DensityLevels = 0;
    Timer().Timer = 0.0f;
    for (int level = 0; level < 3; ++level) {
        PassAndTry(1);
        engine.Step(0.01);
    }
    EXPECT_EQ(InterstitialsShown(), 3u);
}

TEST_F(AdsFacadeTest, SeasonModeSwitchRecountsFromThePassCountNowInForce) {
    Data().MechanicPassCount = 10;
    SeasonOn();
    Data().SetSeason_MechanicPassCount(3);
    // The flag passed is the opposite of the stored switch both times. The results, 4 from the
    // season count of 3 and then 11 from the normal count of 10, show that the record decides.
    AdsFacade::OnSeasonModeChanged(false); // the flag plays no part
    EXPECT_EQ(Timer().NextAvailableLevel, 3 + 2 - 1);
    Data().SetSeason_isSwitchedOn(false);
    AdsFacade::OnSeasonModeChanged(true);
    EXPECT_EQ(Timer().NextAvailableLevel, 10 + 2 - 1);
}

TEST_F(AdsFacadeTest, LevelStartShowsTheBannerAndReportsLevelAndMoney) {
    FinanceManager::Instance().AddMoney(250);
    AdsFacade::ReportLevelStart(4);
    EXPECT_TRUE(Ads().IsBannerShown(kBannerUnit));
    // An ASSERT, since the first event is read below and an empty list has none.
    ASSERT_EQ(Events().size(), 1u);
    EventParameters expected;
    expected.Set(AdsFacade::kLevelKey, std::int32_t{4}).Set(AdsFacade::kMoneyKey, std::int64_t{250});
    EXPECT_EQ(Events()[0], (LoggedEvent{AdsFacade::kLevelStartEvent, expected}));
}

TEST_F(AdsFacadeTest, ReportsCarryTheirParametersInOrder) {
    FinanceManager::Instance().AddMoney(100);
    // Level money is kept apart from the balance, yet the level-end report carries the sum: 100 +
    // 23 = 123.
    FinanceManager::Instance().AddLevelMoney(23);
    AdsFacade::ReportFirstLaunch();
    AdsFacade::ReportLevelEnd(7, false);
    AdsFacade::ReportLevelEnd(8, true);
    // A purchase paid by advert reports the marker in place of its price, so the 500 appears
    // nowhere in the expected events. The other reports its price as plain digits.
    AdsFacade::ReportStatPurchase("Power", true, 500);
    AdsFacade::ReportStatPurchase("Health", false, 1234567);

    auto levelEnd = [](const char* result, std::int32_t level) {
        EventParameters parameters;
        parameters.Set(AdsFacade::kResultKey, std::string(result))
            .Set(AdsFacade::kLevelKey, level)
            .Set(AdsFacade::kMoneyKey, std::int64_t{123});
        return LoggedEvent{AdsFacade::kLevelEndEvent, parameters};
    };
    auto purchase = [](const std::string& name, const std::string& value) {
        EventParameters parameters;
        parameters.Set(AdsFacade::kValueKey, value);
        return LoggedEvent{AdsFacade::kStatPurchasePrefix + name, parameters};
    };
    // Comparing whole lists pins the order of the reports and also catches an extra or missing
    // event.
    std::vector<LoggedEvent> expected{{AdsFacade::kFirstLaunchEvent, {}},
                                      levelEnd(AdsFacade::kLostText, 7),
                                      levelEnd(AdsFacade::kWonText, 8),
                                      purchase("Power", AdsFacade::kViaAdvertMarker),
                                      purchase("Health", "1234567")};
    EXPECT_EQ(Events(), expected);
}

TEST_F(AdsFacadeTest, RewardedNotReadyTellsFalseAndChangesNothing) {
    // A list instead of a flag, so that a callback never run or run twice fails as well as a wrong
    // value.
    std::vector<bool> told;
    AdsFacade::TryShowRewarded("upgrade", [&](bool shown) { told.push_back(shown); });
    AdsFacade::TryShowRewarded("upgrade"); // no callback is allowed too
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_EQ(AdsFacade::PendingRewarded(), nullptr);
    EXPECT_FALSE(Timer().IsLaunched());
    EXPECT_EQ(Ads().Calls().Count(std::string("ShowRewarded:") + kRewardUnit + ":upgrade"), 0u);
}

TEST_F(AdsFacadeTest, RewardedShownTellsTrueFirstThenHoldsInterstitialsBack) {
    Timer().DelayTimeAfterReward = 0.5f;
    LoadRewarded();
    std::vector<std::string> order;
    platform::AdCallbacks callbacks;
    callbacks.rewardReceived = [&](const platform::AdEvent& e) { order.push_back("reward:" + e.placement); };
    callbacks.hidden = [&](const platform::AdEvent&) { order.push_back("hidden"); };
    // The callback runs before the show call is recorded, so a listener added inside it is in
    // place for the reward and hidden events that follow in later frames.
    AdsFacade::TryShowRewarded("claim", [&](bool shown) {
        order.push_back(shown ? "ready" : "not ready");
        // The caller subscribes here, before the advert is displayed.
        EXPECT_EQ(Ads().Calls().Count(std::string("ShowRewarded:") + kRewardUnit + ":claim"), 0u);
        Ads().AddListener(callbacks);
    });
    ASSERT_NE(AdsFacade::PendingRewarded(), nullptr);
    EXPECT_EQ(AdsFacade::PendingRewarded()->Placement, "claim");
    AdsFacade::PendingRewarded()->OnResult(true); // does nothing, but is callable
    EXPECT_TRUE(Timer().IsLaunched());

    // Pass 50 is far above the next level and an advert gets loaded, so only the delay after the
    // reward can hold this one back.
    PassAndTry(50);
    EXPECT_EQ(InterstitialsShown(), 0u);
    // Six frames make 0.6 s, longer than the 0.5 s delay, and also let the rewarded advert deliver
    // its reward and then its hidden event.
    engine.RunFrames(6, 0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"ready", "reward:claim", "hidden"}));
    PassAndTry(50);
    EXPECT_EQ(InterstitialsShown(), 1u);
}

TEST_F(AdsFacadeTest, VipIsNeverPacedButHasNoVipHolder) {
    // Nothing grants VIP, so the non-VIP branch is the one the record can reach; the banner is
    // shown regardless of pacing.
    ASSERT_FALSE(Data().IsVip());
    Timer().Launch();
    AdsFacade::ReportLevelStart(1);
    EXPECT_TRUE(Ads().IsBannerShown(kBannerUnit));
}

} // namespace
