// The leaderboard's listener of "Leaderboard.ChangeMyResult": it hears while the service lives,
// records the tickets of well-formed reports, ignores short or mistyped ones, and is gone once
// the service has stopped or been destroyed.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/spots/SpotNames.h"
#include "data/spots/SpotService.h"
#include "engine/loop/Engine.h"
#include "meta/LeaderboardService.h"

namespace {

using meta::LeaderboardService;
using Services::Spots::SpotNames;
using Services::Spots::SpotService;

TEST(LeaderboardService, RecordsTheTicketsOfWellFormedReports) {
    engine::Engine engine;
    auto& service = LeaderboardService::Instance();
    ASSERT_TRUE(service.IsListening());
    service.StartListening(); // once only
    EXPECT_EQ(SpotService::ListenerCount(SpotNames::Leaderboard::ChangeMyResult), 1);

    SpotService::Invoke(SpotNames::Leaderboard::ChangeMyResult, {std::string("Boss"), std::int64_t{5}});
    SpotService::Invoke(SpotNames::Leaderboard::ChangeMyResult, {std::string("Boss")});
    SpotService::Invoke(SpotNames::Leaderboard::ChangeMyResult, {std::string("Boss"), std::int32_t{3}});
    SpotService::Invoke(SpotNames::Leaderboard::ChangeMyResult, {std::string("Boss"), std::int64_t{2}, 1.0f});
    EXPECT_EQ(service.ReceivedTickets(), (std::vector<std::int64_t>{5, 2}));

    service.StopListening();
    EXPECT_EQ(SpotService::ListenerCount(SpotNames::Leaderboard::ChangeMyResult), 0);
}

TEST(LeaderboardService, ADestroyedServiceNoLongerListens) {
    engine::Engine engine;
    auto& service = LeaderboardService::Instance();
    engine.DestroyImmediate(service.gameObject());
    EXPECT_EQ(SpotService::ListenerCount(SpotNames::Leaderboard::ChangeMyResult), 0);
    EXPECT_NO_THROW(
        SpotService::Invoke(SpotNames::Leaderboard::ChangeMyResult, {std::string("Boss"), std::int64_t{5}}));
}

} // namespace

namespace {

TEST(LeaderboardService, AnEngineEndsCleanlyWhileItListens) {
    auto engine = std::make_unique<engine::Engine>();
    ASSERT_TRUE(LeaderboardService::Instance().IsListening());
    EXPECT_NO_THROW(engine.reset());
}

} // namespace
