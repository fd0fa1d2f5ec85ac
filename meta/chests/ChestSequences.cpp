/*
 * Maps a position in the chest history to a rank and parses the remote order. Parsing passes the
 * shared text check first, and a value that cannot be read becomes an empty optional instead of an
 * exception.
 */
#include "meta/chests/ChestSequences.h"

#include <string>

#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "meta/chests/ChestsInfo.h"

namespace meta::chests {

ENGINE_JSON_DEFINE_RECORD(RankSequence, Sequence)
ENGINE_JSON_DEFINE_RECORD(ChestSequences, TutorialSequence, UserRank)

std::int32_t ChestSequences::GetRankAt(std::int64_t index) const {
    if (index < 0)
        index = 0;
    const auto& tutorial = TutorialSequence.Sequence;
    const auto tutorialLength = static_cast<std::int64_t>(tutorial.size());
    if (index < tutorialLength)
        return tutorial[static_cast<std::size_t>(index)];
    // Only the first user order is ever read, whatever else UserRank holds.
    if (UserRank.empty() || UserRank.front().Sequence.empty())
        return tutorial.empty() ? 0 : tutorial.front();
    const auto& user = UserRank.front().Sequence;
    const auto userLength = static_cast<std::int64_t>(user.size());
    // With 3 tutorial ranks and 2 user ranks, index 6 gives (6 - 3) % 2 = 1, the second user rank.
    return user[static_cast<std::size_t>((index - tutorialLength) % userLength)];
}

std::optional<ChestSequences> ChestSequences::Parse(std::string_view text, std::string_view what) {
    if (!IsReadableRemoteChestText(text, what))
        return std::nullopt;
    try {
        return engine::JsonUtility::FromJson<ChestSequences>(text);
    } catch (const std::exception&) {
        engine::Log::Error("Chests: the remote value " + std::string(what) + " is not a chest order");
        return std::nullopt;
    }
}

} // namespace meta::chests
