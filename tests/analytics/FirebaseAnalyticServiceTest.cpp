// The analytics sender: common parameters read when an event is queued, at most one event handed
// to the analytics service per frame, oldest first, and only while the internet is reachable and
// the hosted services have reached the sender; a caller's common key is kept with a warning.

#include <gtest/gtest.h>

#include <chrono>

#include "data/spots/SpotNames.h"
#include "engine/log/Log.h"
#include "tests/analytics/AnalyticsFixture.h"

namespace {

using analytics::AnalyticsParameters;
using analytics::FirebaseAnalyticService;
using analytics_test::AnalyticsTest;
using analytics_test::Param;
using Services::Spots::SpotNames;
using Strings = std::vector<std::string>;

using FirebaseAnalyticServiceTest = AnalyticsTest;

// Readiness comes from the call to CheckAndFixDependencies; until then frames pass without
// sending, though the network is reachable.
TEST_F(FirebaseAnalyticServiceTest, HoldsEventsUntilReadyThenSendsOnePerFrameInOrder) {
    Sender().SendEven("first");
    Sender().SendEven("second", AnalyticsParameters{{"k", "v"}});
    Sender().SendEven("third");
    Frame();
    Frame();
    EXPECT_TRUE(Sdk().Events().empty()) << "not ready yet";

    // Passing false still makes the sender ready, because the call itself is the signal.
    Sender().CheckAndFixDependencies(false); // the flag is not consulted
    Frame();
    EXPECT_EQ(SentNames(), Strings({"first"}));
    Frame();
    EXPECT_EQ(SentNames(), Strings({"first", "second"}));
    EXPECT_EQ(Param(Sdk().Events()[1], "k"), "v");
    // The first of these frames sends "third"; the second finds the queue empty and must not send
    // anything again.
    Frame();
    Frame();
    EXPECT_EQ(SentNames(), Strings({"first", "second", "third"}));
    EXPECT_TRUE(Sender().Queued().empty());
}

// The sender is made ready first, so being offline is the only thing that holds the events back.
TEST_F(FirebaseAnalyticServiceTest, OfflineTheQueueOnlyGrowsAndDrainsOldestFirstOnceOnline) {
    Sender().CheckAndFixDependencies(true);
    SetOnline(false);
    Sender().SendEven("a");
    Sender().SendEven("b");
    // Several frames without a network must neither drop an event nor change the order.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(Sdk().Events().empty());
    EXPECT_EQ(QueuedNames(), Strings({"a", "b"}));

    SetOnline(true);
    // Events that waited offline are not sent in a burst: each still takes a frame of its own.
    Frame();
    EXPECT_EQ(SentNames(), Strings({"a"}));
    EXPECT_EQ(QueuedNames(), Strings({"b"}));
    Frame();
    EXPECT_EQ(SentNames(), Strings({"a", "b"}));
}

// Queues one event with nothing stored and one after the preferences are filled, then lets the
// clock move on before sending, to show at which moment the values are read.
TEST_F(FirebaseAnalyticServiceTest, AddsTheFourCommonParametersReadWhenQueued) {
    Sender().SendEven("bare");
    const auto& bare = Sender().Queued().back().parameters;
    // An event without parameters of its own holds just the common ones, in this order.
    EXPECT_EQ(bare.Keys(), Strings({FirebaseAnalyticService::kUserIdKey, FirebaseAnalyticService::kLeaderboardActiveKey,
                                    FirebaseAnalyticService::kSeasonModeKey, FirebaseAnalyticService::kServerTimeKey}));
    EXPECT_EQ(bare.at(FirebaseAnalyticService::kUserIdKey), "") << "no stored user id gives an empty value";
    EXPECT_EQ(bare.at(FirebaseAnalyticService::kLeaderboardActiveKey), "False");
    EXPECT_EQ(bare.at(FirebaseAnalyticService::kSeasonModeKey), "False");
    EXPECT_EQ(bare.at(FirebaseAnalyticService::kServerTimeKey), std::to_string(kStartSeconds));

    Prefs().SetString(SpotNames::Auth::UserId, "user-7");
    Prefs().SetInt(SpotNames::Leaderboard::IsActive, 1);
    // With 2 stored, the season mode is still reported as "False" below.
    Prefs().SetInt(SpotNames::Game::SeasonMode, 2); // only 1 counts as on
    Sender().SendEven("filled", AnalyticsParameters{{"own", "1"}});
    const std::string queuedAt = std::to_string(kStartSeconds);
    // Moves the clock 90 seconds between queueing and sending, so a time read at sending would
    // differ from queuedAt.
    m_clock->Advance(std::chrono::seconds(90));
    const auto& filled = Sender().Queued().back().parameters;
    // The caller's own parameters come before the common ones.
    EXPECT_EQ(filled.Keys().front(), "own");
    EXPECT_EQ(filled.at(FirebaseAnalyticService::kUserIdKey), "user-7");
    EXPECT_EQ(filled.at(FirebaseAnalyticService::kLeaderboardActiveKey), "True");
    EXPECT_EQ(filled.at(FirebaseAnalyticService::kSeasonModeKey), "False");

    Sender().CheckAndFixDependencies(true);
    // One frame for each of the two queued events; "bare" goes first, so "filled" is at index 1.
    Frame();
    Frame();
    ASSERT_EQ(Sdk().Events().size(), 2u);
    EXPECT_EQ(Param(Sdk().Events()[1], FirebaseAnalyticService::kServerTimeKey), queuedAt)
        << "the time of queueing, not of sending";
}

// When a caller uses a common key, its value wins over the stored one and the event is not lost.
TEST_F(FirebaseAnalyticServiceTest, ACallersCommonKeyIsKeptWithAWarningAndTheEventStillQueued) {
    engine::LogCapture log;
    Prefs().SetString(SpotNames::Auth::UserId, "stored");
    Sender().SendEven("clash", AnalyticsParameters{{FirebaseAnalyticService::kUserIdKey, "caller"}});
    ASSERT_EQ(QueuedNames(), Strings({"clash"}));
    const auto& parameters = Sender().Queued().back().parameters;
    EXPECT_EQ(parameters.at(FirebaseAnalyticService::kUserIdKey), "caller");
    // The caller's user id takes the place of the common one, and the other three are added, which
    // makes 4 and not 5.
    EXPECT_EQ(parameters.size(), 4u);
    EXPECT_EQ(economy_test::CountContaining(log, "kept its own value"), 1);
}

// The refusal happens at queueing, so the event never waits for a frame.
TEST_F(FirebaseAnalyticServiceTest, AnEventWithoutANameIsRefused) {
    engine::LogCapture log;
    Sender().SendEven("");
    EXPECT_TRUE(Sender().Queued().empty());
    EXPECT_EQ(economy_test::CountContaining(log, "without a name"), 1);
}

// The fixture has already constructed the sender, so this is its second Construct, and the waiting
// event must survive it.
TEST_F(FirebaseAnalyticServiceTest, ALaterConstructKeepsTheQueue) {
    Sender().SendEven("kept");
    Sender().Construct(reachability());
    EXPECT_EQ(QueuedNames(), Strings({"kept"}));
}

} // namespace
