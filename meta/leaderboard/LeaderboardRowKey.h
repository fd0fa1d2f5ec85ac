#pragma once
// LeaderboardRowKey: the convention of the season node's row keys. A player's row is keyed
// "<name>@<user id>@p": the name is shown (with "_" read as a blank), the part between the first
// and the second "@" is the user id that marks the player's own row, the "@p" tail is the marker
// that the key carries an id at all. Keys that lack the marker are shown as they are and belong to
// nobody. Stateless; any thread.

#include <string>
#include <string_view>

namespace meta::LeaderboardRowKey {

// The marker a key carries when it names a user id.
inline constexpr std::string_view kOwnerMarker = "@p";

// A key for `name` and `userId`; characters the database refuses in keys (. # $ [ ] / and
// control bytes) and "@" in the name become "_".
std::string Make(std::string_view name, std::string_view userId);
// The key as it is shown: every "_" becomes a blank.
std::string DisplayName(std::string_view key);
// The user id a marked key names: the text between the first and the second "@"; empty when the
// key has no marker or no "@".
std::string OwnerId(std::string_view key);
// Whether the key is the row of `userId`: a non-empty id equal to the key's owner id.
bool IsOwnRow(std::string_view key, std::string_view userId);

} // namespace meta::LeaderboardRowKey
