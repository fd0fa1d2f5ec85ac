// The round logger: each of the ten statistics spots becomes its event with the seven player-state
// parameters and the spot's own values; short payloads count as 0; starting twice registers once.

#include <gtest/gtest.h>

#include "analytics/RoundLogger.h"
#include "data/spots/SpotNames.h"
#include "data/spots/SpotService.h"
#include "tests/analytics/AnalyticsFixture.h"

namespace {

using analytics::RoundLogger;
using analytics_test::AnalyticsTest;
using Services::Spots::SpotArgs;
using Services::Spots::SpotNames;
using Services::Spots::SpotService;
using Events = SpotNames::Analytics::Core::EventNames;
using Strings = std::vector<std::string>;

// Drives a RoundLogger through SpotService and reads back what it queues. A test invokes a spot by
// name with a positional payload, the listening logger turns it into an event in the fixture's
// Sender(), and Last() picks the newest one. The keys listed here are both the set and the order
// expected at the front of an event's parameters, so reordering them fails the table test. That
// test alone goes on to the Sdk(), letting frames drain the queue; the others stop at the sender.
const Strings kPlayerState = {RoundLogger::kLevelKey,           RoundLogger::kGoldKey,
                              RoundLogger::kRunGoldKey,         RoundLogger::kPowerPointsKey,
                              RoundLogger::kHealthPointsKey,    RoundLogger::kRunPowerPointsKey,
                              RoundLogger::kRunHealthPointsKey};

class RoundLoggerTest : public AnalyticsTest {
protected:
    // Ad and purchased points are reported as one sum: power 2 + 3 gives "5", health 4 + 5 gives
    // "9". The level is not set here because the logger takes it from the RoundStart payload.
    RoundLoggerTest() {
        Record().SetGold(1200);
        Record().SetTempGold(35);
        Record().SetPowerPointsByAd(2);
        Record().SetPowerPointsPurchased(3);
        Record().SetHealthPointsByAd(4);
        Record().SetHealthPointsPurchased(5);
        Record().SetTempPowerPoints(6);
        Record().SetTempHealthPoints(7);
    }
    // Needs at least one queued event, since back() on an empty container is undefined.
    const analytics::QueuedAnalyticsEvent& Last() const { return Sender().Queued().back(); }
    // The sender comes from the base fixture, so it is built before the logger that refers to it
    // and destroyed after it.
    RoundLogger logger{Sender()};
};

TEST_F(RoundLoggerTest, EverySpotBecomesItsEventWithThePlayerStateAndItsValues) {
    logger.StartListening();
    const std::string who = "Raiser";
    // RoundStart has to stay the first row: it sets level 9, and the later rows, whose payloads
    // carry no level, still expect "9". The extras follow the order in the event, not in the
    // payload: RoundWin passes player life 12.5, boss life 0.25, reward 300, but reports reward,
    // boss life, player life.
    const struct {
        const char* spot;
        SpotArgs args;
        const char* event;
        std::vector<std::pair<std::string, std::string>> extras;
    } cases[] = {
        {SpotNames::Statistic::RoundStart, {who, std::int32_t{9}}, Events::StartRound, {}},
        {SpotNames::Statistic::RoundEnd, {who}, Events::EndRound, {}},
        {SpotNames::Statistic::RoundWin,
         {who, 12.5f, 0.25f, std::int64_t{300}},
         Events::WinRound,
         {{RoundLogger::kRewardKey, "300"}, {RoundLogger::kBossLifeKey, "0.25"}, {RoundLogger::kPlayerLifeKey, "12.5"}}},
        {SpotNames::Statistic::RoundLose,
         {who, 1.5f, 40.0f},
         Events::LoseRound,
         {{RoundLogger::kBossLifeKey, "40"}, {RoundLogger::kPlayerLifeKey, "1.5"}}},
        {SpotNames::Statistic::AddRewardFromAds, {who, std::int64_t{80}}, Events::AdRewardInRound,
         {{RoundLogger::kRewardKey, "80"}}},
        {SpotNames::Statistic::AddReward, {who, std::int64_t{20}}, Events::RewardInRound,
         {{RoundLogger::kRewardKey, "20"}}},
        {SpotNames::Statistic::EnteredGateHealth, {who, std::int32_t{-3}}, Events::EnteredGateHealth,
         {{RoundLogger::kGateValueKey, "-3"}}},
        {SpotNames::Statistic::EnteredGatePower, {who, std::int32_t{4}}, Events::EnteredGatePower,
         {{RoundLogger::kGateValueKey, "4"}}},
        {SpotNames::Statistic::SmashedIntoWall, {who, std::int32_t{10}, std::int32_t{15}}, Events::SmashedOnWall,
         {{RoundLogger::kPlayerPowerKey, "10"}, {RoundLogger::kWallPowerKey, "15"}}},
        {SpotNames::Statistic::BrokeWall, {who, std::int32_t{20}, std::int32_t{15}}, Events::BrokenOnWall,
         {{RoundLogger::kPlayerPowerKey, "20"}, {RoundLogger::kWallPowerKey, "15"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spot);
        SpotService::Invoke(c.spot, c.args);
        // Stops the test before Last() would read from an empty queue.
        ASSERT_FALSE(Sender().Queued().empty());
        EXPECT_EQ(Last().name, c.event);
        const auto& p = Last().parameters;
        Strings keys = kPlayerState;
        for (const auto& [key, value] : c.extras) {
            keys.push_back(key);
            EXPECT_EQ(p.at(key), value);
        }
        Strings got = p.Keys();
        // Cuts off the trailing common parameters so that only the ordered front part is compared.
        // RoundWin expects 7 + 3 = 10 keys here and 14 parameters in all. Too few keys would be
        // padded with empty strings and fail the comparison.
        got.resize(keys.size());
        EXPECT_EQ(got, keys) << "player state first, then the spot's values, then the common ones";
        EXPECT_EQ(p.size(), keys.size() + 4);
        EXPECT_EQ(p.at(RoundLogger::kLevelKey), "9");
        EXPECT_EQ(p.at(RoundLogger::kGoldKey), "1200");
        EXPECT_EQ(p.at(RoundLogger::kRunGoldKey), "35");
        EXPECT_EQ(p.at(RoundLogger::kPowerPointsKey), "5");
        EXPECT_EQ(p.at(RoundLogger::kHealthPointsKey), "9");
        EXPECT_EQ(p.at(RoundLogger::kRunPowerPointsKey), "6");
        EXPECT_EQ(p.at(RoundLogger::kRunHealthPointsKey), "7");
    }
    // One event per row is still waiting, so nothing has left the queue up to this point.
    EXPECT_EQ(Sender().Queued().size(), 10u);

    // From here on the sender may pass events on; each Frame() hands over exactly one, so the
    // SDK's count runs 1, 2, up to 10.
    Sender().CheckAndFixDependencies(true);
    for (int frame = 1; frame <= 10; ++frame) {
        Frame();
        EXPECT_EQ(Sdk().Events().size(), static_cast<std::size_t>(frame)) << "one event per frame";
    }
}

TEST_F(RoundLoggerTest, ShortPayloadsCountAsZeroAndKeepThePreviousLevel) {
    logger.StartListening();
    SpotService::Invoke(SpotNames::Statistic::EnteredGatePower, {std::string("Gate")});
    EXPECT_EQ(Last().parameters.at(RoundLogger::kLevelKey), "0") << "before any round start";
    EXPECT_EQ(Last().parameters.at(RoundLogger::kGateValueKey), "0");

    SpotService::Invoke(SpotNames::Statistic::RoundStart, {std::string("Run"), std::int32_t{4}});
    // Without a level in the payload the start is still logged, but the 4 from the start before it
    // is kept instead of being reset to 0.
    SpotService::Invoke(SpotNames::Statistic::RoundStart, {std::string("Run")});
    EXPECT_EQ(Last().name, Events::StartRound);
    EXPECT_EQ(logger.LevelNumber(), 4);
    EXPECT_EQ(Last().parameters.at(RoundLogger::kLevelKey), "4");

    // The payload ends after the two life values, so only the missing reward reads as 0; the
    // player life 3.0f is still reported, as "3".
    SpotService::Invoke(SpotNames::Statistic::RoundWin, {std::string("Boss"), 3.0f, 1.0f});
    EXPECT_EQ(Last().parameters.at(RoundLogger::kRewardKey), "0");
    EXPECT_EQ(Last().parameters.at(RoundLogger::kPlayerLifeKey), "3");
    SpotService::Invoke(SpotNames::Statistic::RoundLose, {});
    EXPECT_EQ(Last().parameters.at(RoundLogger::kBossLifeKey), "0");
    // A value of the wrong type is treated like a missing one: the string in the place of the
    // power gives "0" and the event is still queued.
    SpotService::Invoke(SpotNames::Statistic::SmashedIntoWall, {std::string("Wall"), std::string("not a number")});
    EXPECT_EQ(Last().parameters.at(RoundLogger::kPlayerPowerKey), "0");
}

TEST_F(RoundLoggerTest, StartsOnceStopsCleanlyAndHearsNothingWhileStopped) {
    logger.StopListening(); // without a start: nothing to remove
    SpotService::Invoke(SpotNames::Statistic::RoundEnd, {std::string("Run")});
    EXPECT_TRUE(Sender().Queued().empty());

    logger.StartListening();
    // Were the listeners added again, the single RoundEnd below would queue two events.
    logger.StartListening();
    SpotService::Invoke(SpotNames::Statistic::RoundEnd, {std::string("Run")});
    EXPECT_EQ(Sender().Queued().size(), 1u) << "a second start does not register twice";
    EXPECT_EQ(SpotService::ListenerCount(SpotNames::Statistic::RoundEnd), 1);

    logger.StopListening();
    for (const char* spot : {SpotNames::Statistic::RoundStart, SpotNames::Statistic::RoundWin,
                             SpotNames::Statistic::BrokeWall, SpotNames::Statistic::AddReward})
        EXPECT_EQ(SpotService::ListenerCount(spot), 0) << spot;
    // The count stays at the one event queued before the stop.
    SpotService::Invoke(SpotNames::Statistic::RoundEnd, {std::string("Run")});
    EXPECT_EQ(Sender().Queued().size(), 1u);
    // Starting again after a stop is allowed, and Dispose() on a listening logger has to end the
    // listening by itself.
    logger.StartListening();
    logger.Dispose();
    EXPECT_FALSE(logger.IsListening());
}

} // namespace
