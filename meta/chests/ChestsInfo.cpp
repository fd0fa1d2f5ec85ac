/*
 * Looks up chest rows by rank and guards the reading of remote chest texts. Parse asks
 * IsReadableRemoteChestText before handing the text to the JSON reader and turns a reader's
 * std::exception into an empty optional, so callers test one result for either refusal.
 */
#include "meta/chests/ChestsInfo.h"

#include <string>

#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"

namespace meta::chests {

ENGINE_JSON_DEFINE_RECORD(ChestInfo, Rank, OpeningDuration, Myssberies, Rewards)
ENGINE_JSON_DEFINE_RECORD(ChestsInfo, Chests)

std::optional<ChestInfo> ChestsInfo::FindByRank(std::int32_t rank) const {
    // The row is returned as a copy, so a chest keeps its values when the table is replaced.
    for (const ChestInfo& info : Chests)
        if (info.Rank == rank)
            return info;
    return std::nullopt;
}

bool IsReadableRemoteChestText(std::string_view text, std::string_view what) {
    if (text.empty()) {
        engine::Log::Error("Chests: the remote value " + std::string(what) + " is empty");
        return false;
    }
    // A text of exactly 65536 bytes still passes; 65537 is refused.
    if (text.size() > kMaxRemoteChestText) {
        engine::Log::Error("Chests: the remote value " + std::string(what) + " is too long (" +
                           std::to_string(text.size()) + " bytes)");
        return false;
    }
    return true;
}

std::optional<ChestsInfo> ChestsInfo::Parse(std::string_view text, std::string_view what) {
    if (!IsReadableRemoteChestText(text, what))
        return std::nullopt;
    try {
        return engine::JsonUtility::FromJson<ChestsInfo>(text);
    } catch (const std::exception&) {
        // The error's own text may quote the value: only the key is named.
        engine::Log::Error("Chests: the remote value " + std::string(what) + " is not a chest table");
        return std::nullopt;
    }
}

} // namespace meta::chests
