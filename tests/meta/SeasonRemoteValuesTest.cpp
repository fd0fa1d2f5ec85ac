// The season's values as the game publishes them: the lottery and cross-promotion texts parse,
// the leaderboard's season id names a node and its size lets the game scene start.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/ContentData.h"
#include "meta/LeaderboardService.h"
#include "meta/promo/SuggestionConfig.h"
#include "net/LotteryConfig.h"

namespace {

TEST(SeasonRemoteValues, ThePublishedValuesAreReadable) {
    std::ifstream file(content::DataFolder() / "Settings/RemoteConfigValues.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto values = nlohmann::json::parse(text.str());
    const auto lottery = net::LotteryConfig::Parse(values.at(net::LotteryConfig::Key).get<std::string>());
    EXPECT_TRUE(lottery.IsActive);
    EXPECT_EQ(lottery.PrizePool(), 1250);
    EXPECT_GT(lottery.Timer.Duration, 0);
    const auto promo =
        meta::SuggestionConfig::Parse(values.at(meta::SuggestionConfig::Key).get<std::string>());
    EXPECT_TRUE(promo.PickGame(0));
    EXPECT_TRUE(
        meta::LeaderboardService::IsValidSeasonId(values.at("leaderboard_season_id").get<std::string>()));
    EXPECT_GT(std::stoi(values.at("leaderboard_size").get<std::string>()), 0)
        << "the game scene waits for a size";
}

} // namespace
