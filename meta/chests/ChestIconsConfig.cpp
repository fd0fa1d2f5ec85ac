/*
 * Registers the JSON fields of the picture tables and answers lookups by a linear scan of their
 * icon lists, where a miss gives an empty text or no value rather than an error.
 */
#include "meta/chests/ChestIconsConfig.h"

#include "engine/json/JsonUtility.h"

namespace meta::chests {

ENGINE_JSON_DEFINE_RECORD(ChestIconConfig, Sprite, Name, Rank)
ENGINE_JSON_DEFINE_RECORD(RewardIconConfig, Sprite, Name, Type)
ENGINE_JSON_DEFINE_RECORD(ChestIconsConfig, icons)
ENGINE_JSON_DEFINE_RECORD(RewardIconsConfig, icons)

namespace {

// The result points into the caller's vector, so it holds only while that vector is unchanged; the
// getters copy the text out before returning.
const ChestIconConfig* FirstOfRank(const std::vector<ChestIconConfig>& icons, std::int32_t rank) {
    for (const ChestIconConfig& icon : icons)
        if (icon.Rank == rank)
            return &icon;
    return nullptr;
}

} // namespace

std::string ChestIconsConfig::GetIconByRank(std::int32_t rank) const {
    const ChestIconConfig* icon = FirstOfRank(icons, rank);
    return icon ? icon->Sprite : std::string();
}

std::string ChestIconsConfig::GetNameByRank(std::int32_t rank) const {
    const ChestIconConfig* icon = FirstOfRank(icons, rank);
    return icon ? icon->Name : std::string();
}

std::optional<RewardIconConfig> RewardIconsConfig::GetConfigByType(RewardKind kind) const {
    for (const RewardIconConfig& icon : icons)
        if (icon.Type == kind)
            return icon;
    return std::nullopt;
}

} // namespace meta::chests
