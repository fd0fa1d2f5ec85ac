// The round logger's listeners of "round.win" and "round.lose" record each well-formed outcome
// while listening and ignore malformed reports with a warning; the analytics sender queues named
// events in order.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analytics/FirebaseAnalyticService.h"
#include "analytics/RoundLogger.h"
#include "data/spots/SpotNames.h"
#include "data/spots/SpotService.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace {

using analytics::RoundLogger;
using Services::Spots::SpotArgs;
using Services::Spots::SpotNames;
using Services::Spots::SpotService;

// Follows the logger from before it listens until after it stops, with outcomes reported through
// the spot service.
TEST(RoundLogger, RecordsOutcomesWhileListening) {
    engine::Engine engine;
    RoundLogger logger;
    SpotService::Invoke(SpotNames::Statistic::RoundWin, {std::string("Boss"), 10.0f, 4.0f, std::int64_t{50}});
    EXPECT_TRUE(logger.Outcomes().empty()) << "not listening yet";

    logger.StartListening();
    // Starting twice must not register twice, or each outcome below would be recorded two times
    // and the count would be 4.
    logger.StartListening();
    SpotService::Invoke(SpotNames::Statistic::RoundWin, {std::string("Boss"), 10.0f, 4.0f, std::int64_t{50}});
    // A loss carries three values and no reward; the third, 8.5, is the boss life checked below.
    SpotService::Invoke(SpotNames::Statistic::RoundLose, {std::string("Boss"), 3.0f, 8.5f});
    ASSERT_EQ(logger.Outcomes().size(), 2u);
    EXPECT_TRUE(logger.Outcomes()[0].won);
    EXPECT_EQ(logger.Outcomes()[0].reward, 50);
    EXPECT_FALSE(logger.Outcomes()[1].won);
    EXPECT_FLOAT_EQ(logger.Outcomes()[1].bossLife, 8.5f);

    logger.StopListening();
    // A single stop is enough after the two starts and leaves neither spot with a listener.
    EXPECT_EQ(SpotService::ListenerCount(SpotNames::Statistic::RoundWin), 0);
    EXPECT_EQ(SpotService::ListenerCount(SpotNames::Statistic::RoundLose), 0);
}

// The argument types must match exactly: a double in place of a float, or a 32-bit reward in place
// of a 64-bit one, is refused rather than converted.
TEST(RoundLogger, IgnoresMalformedReports) {
    engine::Engine engine;
    RoundLogger logger;
    logger.StartListening();
    engine::LogCapture log;
    const struct {
        const char* spot;
        SpotArgs args;
    } cases[] = {
        {SpotNames::Statistic::RoundWin, {std::string("Boss"), 10.0f, 4.0f}},                  // no reward
        {SpotNames::Statistic::RoundWin, {std::string("Boss"), 10.0, 4.0f, std::int64_t{50}}}, // double power
        {SpotNames::Statistic::RoundWin,
         {std::string("Boss"), 10.0f, 4.0f, std::int32_t{50}}}, // int32 reward
        {SpotNames::Statistic::RoundLose, {std::string("Boss"), 3.0f}},
        {SpotNames::Statistic::RoundLose, {}},
    };
    for (const auto& c : cases)
        SpotService::Invoke(c.spot, c.args);
    EXPECT_TRUE(logger.Outcomes().empty());
    // One warning for each malformed report, so five here, the empty argument list included.
    EXPECT_EQ(log.Count(engine::LogKind::Warning), std::size(cases));
}

// The logger is created outside the engine's scope and is still listening when the engine goes, so
// its destructor runs with no engine left.
TEST(RoundLogger, StoppingAfterItsEngineIsGoneDoesNothing) {
    auto logger = std::make_unique<RoundLogger>();
    {
        engine::Engine engine;
        logger->StartListening();
    }
    EXPECT_NO_THROW(logger.reset());
}

// The sender is not given a reachability service here, which shows that queueing does not need
// one. The unnamed event causes the single warning and takes no place in the queue.
TEST(FirebaseAnalyticService, QueuesNamedEventsInOrder) {
    engine::Engine engine;
    auto& service = analytics::FirebaseAnalyticService::Instance();
    engine::LogCapture log;
    service.SendEven("first");
    service.SendEven("second", {{"k", "v"}});
    service.SendEven("");
    ASSERT_EQ(service.Queued().size(), 2u);
    EXPECT_EQ(service.Queued()[1].name, "second");
    EXPECT_EQ(service.Queued()[1].parameters.at("k"), "v");
    EXPECT_EQ(log.Count(engine::LogKind::Warning), 1u);
}

} // namespace
