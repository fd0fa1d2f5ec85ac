/*
 * Writes generated rows into a season's database node. SeedLeaderboard checks its arguments, draws
 * one score per row and replaces the whole node in one write; SeedSeasonLeaderboardIfEmpty takes
 * the target from the leaderboard service and calls it only for a node without data.
 */
#include "meta/leaderboard/LeaderboardSeeder.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "meta/LeaderboardService.h"
#include "net/LeaderboardRowKey.h"
#include "platform/database/DatabasePath.h"
#include "platform/database/RealtimeDatabase.h"

namespace meta {

void SeedLeaderboard(platform::RealtimeDatabase& database, const std::string& seasonId,
                     const LeaderboardSeed& seed) {
    // All checks come before the write, so a rejected argument leaves the node as it was.
    if (!LeaderboardService::IsValidSeasonId(seasonId))
        throw std::invalid_argument("SeedLeaderboard: the season id is not a valid node path");
    if (seed.rows < 0)
        throw std::invalid_argument("SeedLeaderboard: the row count is negative");
    if (seed.maxScore < seed.minScore)
        throw std::invalid_argument("SeedLeaderboard: the score range is empty");
    engine::Random random(seed.seed);
    // The added one makes both ends reachable: scores 0 to 60 give a span of 61, and a remainder
    // of 0 to 60.
    const auto span = static_cast<std::uint64_t>(seed.maxScore - seed.minScore) + 1u;
    nlohmann::json node = nlohmann::json::object();
    for (std::int32_t i = 0; i < seed.rows; ++i) {
        const std::string n = std::to_string(i + 1);
        const std::uint64_t draw = span == 0 ? random.Next64() : random.Next64() % span;
        // The number in name and id keeps the keys distinct, so no row overwrites another. One
        // draw per row in a fixed order makes the scores repeatable; an extra draw would shift the
        // later ones.
        node[net::LeaderboardRowKey::Make("Runner_" + n, "seed" + n)] =
            seed.minScore + static_cast<std::int64_t>(draw);
    }
    const auto segments = platform::DatabasePath::Split(seasonId);
    // The rows are other players' (the server writes them), so the signed-in player's write rules
    // do not apply.
    if (node.empty())
        database.ServiceWrite(segments, std::nullopt);
    else
        database.ServiceWrite(segments, node);
}

bool SeedSeasonLeaderboardIfEmpty(const LeaderboardSeed& seed) {
    LeaderboardService& service = LeaderboardService::Instance();
    const std::string seasonId = service.SeasonID();
    platform::RealtimeDatabase* database = service.Database();
    // Checking the id here turns an invalid season into false instead of the exception
    // SeedLeaderboard would throw.
    if (!database || !LeaderboardService::IsValidSeasonId(seasonId))
        return false;
    const auto segments = platform::DatabasePath::Split(seasonId);
    if (database->Read(segments))
        return false;
    SeedLeaderboard(*database, seasonId, seed);
    return true;
}

} // namespace meta
