#pragma once
// LeaderboardRowKey: the convention of the season node and its row keys, shared by the game (which
// reads the board) and the backend (which writes the players' rows). A season id is the node's
// path from the database root. A player's row is keyed
// "<name>@<user id>@p": the name is shown (with "_" read as a blank), the part between the first
// and the second "@" is the user id that marks the player's own row, the "@p" tail is the marker
// that the key carries an id at all. Keys that lack the marker are shown as they are and belong to
// nobody. Stateless; any thread.

#include <string>
#include <string_view>

namespace net::LeaderboardRowKey {

// The remote setting that names the running season (its id).
inline constexpr const char* kSeasonIdSetting = "leaderboard_season_id";

// Whether a season id can name the season node: one or more non-empty segments separated by "/",
// none holding . # $ [ ] or a control byte.
bool IsValidSeasonId(std::string_view seasonId);

// The marker a key carries when it names a user id.
inline constexpr std::string_view kOwnerMarker = "@p";

// The longest key the database takes, in bytes.
inline constexpr std::size_t kMaxKeyBytes = 768;

// A key for `name` and `userId` that the database always takes: characters it refuses in keys
// (. # $ [ ] / and control bytes), bytes that are not UTF-8, and "@" become "_"; a name too long
// for the key is cut between characters.
std::string Make(std::string_view name, std::string_view userId);
// The key as it is shown: every "_" becomes a blank.
std::string DisplayName(std::string_view key);
// The user id a marked key names: the text between the first and the second "@"; empty when the
// key has no marker or no "@".
std::string OwnerId(std::string_view key);
// Whether the key is the row of `userId`: a non-empty id equal to the key's owner id.
bool IsOwnRow(std::string_view key, std::string_view userId);

} // namespace net::LeaderboardRowKey
