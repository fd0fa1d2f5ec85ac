#pragma once
// The two picture tables of the chest screens, stored data assets read from the content data:
// ChestIconsConfig gives a picture and a name per chest rank, RewardIconsConfig per reward kind.
// Both are icon lists (IconsConfig) of their own keyed entries (IconConfig with a rank or a
// kind). Each lookup walks the entries in order and takes the first match. Read-only after
// loading; any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "meta/chests/Rewards.h"
#include "ui/kit/IconConfig.h"
#include "ui/kit/IconsConfig.h"

namespace meta::chests {

struct ChestIconConfig : ui::IconConfig {
    std::int32_t Rank = 0;

    ENGINE_JSON_DECLARE_RECORD(ChestIconConfig)
};

struct RewardIconConfig : ui::IconConfig {
    RewardKind Type = RewardKind::Trvk;

    ENGINE_JSON_DECLARE_RECORD(RewardIconConfig)
};

struct ChestIconsConfig : ui::IconsConfig<ChestIconConfig> {
    // The first entry's picture and name for the rank; empty texts for a rank without an entry.
    std::string GetIconByRank(std::int32_t rank) const;
    std::string GetNameByRank(std::int32_t rank) const;

    ENGINE_JSON_DECLARE_RECORD(ChestIconsConfig)
};

struct RewardIconsConfig : ui::IconsConfig<RewardIconConfig> {
    // The first entry of the kind, or none.
    std::optional<RewardIconConfig> GetConfigByType(RewardKind kind) const;

    ENGINE_JSON_DECLARE_RECORD(RewardIconsConfig)
};

} // namespace meta::chests
