#pragma once
// Rewards: what a released chest gave, as the open-chest answer reports it, with the kinds in
// their display order (token, gems, berries, crystal, loot box). RewardKind is the kind shared with
// the reward lists of remote configuration. A plain value; any thread.

#include <cstdint>
#include <map>
#include <string_view>

#include "net/BackendModels.h"
#include "ui/widgets/UltimateChestRewards.h"

namespace meta::chests {

using RewardKind = ui::ChestRewardType;

class Rewards {
public:
    enum class LootBoxKind : std::int32_t { No = 0, BasicItem = 1 };

    // The loot box's wire names.
    static constexpr std::string_view BasicLootBoxName = "basic_item";
    static constexpr std::string_view NoLootBoxName = "none";

    float PendingTrvk = 0.0f;
    float Gems = 0.0f;
    std::int32_t Mystberries = 0;
    std::int32_t RunnerCrystal = 0;
    LootBoxKind LootBox = LootBoxKind::No;

    Rewards() = default;
    // std::invalid_argument when the token or gem amount is not a finite number.
    explicit Rewards(const net::SecureOpenJarResponse& answer);
    Rewards(float pendingTrvk, float gems, std::int32_t mystberries, std::int32_t runnerCrystal,
            LootBoxKind lootBox);

    // BasicItem for the basic loot box's wire name, No for any other text.
    static LootBoxKind ParseLootBox(std::string_view text);

    // The kinds present (amounts above 0; a loot box counts 1), in display order. A token or gem
    // amount that is not a number counts as absent.
    std::map<RewardKind, float> GetRewardsByKind() const;
    std::int32_t GetRewardKindsCount() const;
};

} // namespace meta::chests
