// The autopilot's visits of the season's screens in a season run, through the real loop and the
// backend stand-in: every few levels it reads the season countdown, opens the leaderboard from the
// season panel and reads the player's place and the rows around it, then opens and closes the
// lottery's info screen; the place it reads is the player's rank on the board and climbs off the
// bottom once the player has tickets; the summary names each currency and the place.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/log/Log.h"
#include "meta/LeaderboardService.h"
#include "net/LeaderboardRowKey.h"
#include "platform/Platform.h"
#include "platform/database/DatabasePath.h"
#include "tests/scenarios/SeasonRun.h"

namespace {

std::size_t CountLines(const season_run::SeasonRun& run, const std::string& start) {
    return static_cast<std::size_t>(
        std::count_if(run.lines.begin(), run.lines.end(),
                      [&](const std::string& line) { return line.rfind(start, 0) == 0; }));
}

class SeasonScreensScenario : public ::testing::Test {
protected:
    void SetUp() override { engine.SetDebugBuild(false); }

    engine::Engine engine;
    engine::LogCapture log;
};

TEST_F(SeasonScreensScenario, EveryFewLevelsThePlayerLooksAtTheBoardTheLotteryAndTheTimer) {
    season_run::SeasonRun run(engine);
    const std::size_t levels = startup::AutopilotSeason::kVisitEvery + 1;
    ASSERT_TRUE(run.PlayLevels(levels)) << run.Printed();
    const startup::AutopilotSeason& season = run.pilot->Season();

    // A visit on the first start screen and one after every few levels.
    EXPECT_EQ(season.TimerReads(), 2) << run.Printed();
    EXPECT_EQ(season.LeaderboardVisits(), 2) << run.Printed();
    EXPECT_EQ(season.LotteryVisits(), 2) << run.Printed();
    EXPECT_EQ(CountLines(run, "  close the leaderboard"), 2u) << run.Printed();
    EXPECT_EQ(CountLines(run, "  close the lottery"), 2u) << run.Printed();
    EXPECT_TRUE(std::regex_match(run.LineStartingWith("  season timer:"),
                                 std::regex(R"(  season timer: [0-9]+d [0-9:]+ left)")))
        << run.Printed();
    EXPECT_NE(run.LineStartingWith("  lottery info: prize pool"), "") << run.Printed();

    // The place read is the rank of the player's row on the board, which the tickets lift off
    // the bottom.
    auto& data = DudirIvazidazi::PlayerData::UserDataStore::Instance().Data;
    ASSERT_TRUE(data);
    ASSERT_GE(data->TrovikGold(), 1) << "a boss was beaten: " << run.Printed();
    ASSERT_TRUE(season.Place()) << run.Printed();
    auto& board = meta::LeaderboardService::Instance();
    platform::DatabaseQuery byValue;
    byValue.orderBy = platform::DatabaseQuery::OrderBy::Value;
    const auto node = board.Database()->Query(platform::DatabasePath::Split(board.SeasonID()), byValue);
    const std::string userId = engine.System<platform::Platform>().Auth().CurrentUserId();
    const auto own = std::find_if(node.begin(), node.end(), [&](const auto& row) {
        return net::LeaderboardRowKey::IsOwnRow(row.first, userId);
    });
    ASSERT_NE(own, node.end()) << run.Printed();
    EXPECT_EQ(*season.Place(), static_cast<std::int64_t>(node.end() - own));
    EXPECT_LT(*season.Place(), static_cast<std::int64_t>(node.size())) << "not under every other player";
    EXPECT_NE(run.LineStartingWith("    " + std::to_string(*season.Place()) + ". "), "") << run.Printed();

    const std::string summary = run.pilot->Summary();
    for (const char* word : {"berries ", "gems ", "tickets ", "pending token "})
        EXPECT_NE(summary.find(word), std::string::npos) << word << " in " << summary;
    EXPECT_NE(summary.find("leaderboard place " + std::to_string(*season.Place())), std::string::npos)
        << summary;
    EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u) << log.AllText();
}

} // namespace
