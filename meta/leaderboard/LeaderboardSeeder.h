#pragma once
// LeaderboardSeeder: fills a season node of the realtime-database stand-in with other players'
// rows, so the leaderboard has something to show where no backend fills it. The rows follow from
// the seed alone (the engine's seedable random source, never the device's entropy): the same
// seed gives the same names and scores. Writes synchronously; main thread only.

#include <cstdint>
#include <string>

namespace platform {
class RealtimeDatabase;
}

namespace meta {

// The default scores are on the scale of what a season player earns (a boss win brings one to
// three tickets), so a player climbs the board as they win rather than staying under every row.
struct LeaderboardSeed {
    std::uint64_t seed = 1;
    std::int32_t rows = 300;
    std::int64_t minScore = 0;
    std::int64_t maxScore = 60;
};

// Replaces the node at `seasonId` by `seed.rows` rows keyed as net::LeaderboardRowKey::Make gives
// (names "Runner_<n>", ids "seed<n>") with whole scores in [minScore, maxScore]. Raises
// std::invalid_argument for an invalid season id, a negative row count or an empty score range,
// and the stand-in's error when the write is refused.
void SeedLeaderboard(platform::RealtimeDatabase& database, const std::string& seasonId,
                     const LeaderboardSeed& seed = {});

// For the runner's season mode where no backend fills the board: seeds the season node of the
// leaderboard service (its database and season id) when that node holds nothing yet, so real rows
// are never replaced. False, and nothing written, while the service has no settings, no database
// or an invalid season id, or when the node already holds rows.
bool SeedSeasonLeaderboardIfEmpty(const LeaderboardSeed& seed = {});

} // namespace meta
