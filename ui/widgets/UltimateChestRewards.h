#pragma once
// The ultimate chest's possible rewards as remote configuration lists them
// ("ultimate_chest_rewards": {"Rewards":[{"RewardType":0..4,"MinValue":f,"MaxValue":f}]}), and the
// row that shows one of them. The chests own the real row; this folder only needs the row's Init,
// so the row is an interface here and the chests implement it. Plain records; main thread for
// the row.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "ui/kit/BaseComponent.h"

namespace ui {

enum class ChestRewardType : std::int32_t { Trvk = 0, Gems = 1, Mystberries = 2, Crystal = 3, LootBox = 4 };

struct ChestReward {
    ChestRewardType RewardType = ChestRewardType::Trvk;
    float MinValue = 0.0f;
    float MaxValue = 0.0f;

    ENGINE_JSON_RECORD(ChestReward, RewardType, MinValue, MaxValue)
};

struct UltimateChestInfo {
    std::vector<ChestReward> Rewards;

    ENGINE_JSON_RECORD(UltimateChestInfo, Rewards)

    // The remote text parsed; nothing when it is empty or not such a record (the error is
    // logged without the text).
    static std::optional<UltimateChestInfo> Parse(std::string_view text);
};

// One row of the ultimate chest's reward list; Init shows a reward (and does not show the row).
class UltimateChestRewardRow : public BaseComponent {
public:
    virtual void Init(const ChestReward& reward) = 0;

protected:
    UltimateChestRewardRow() = default;
    UltimateChestRewardRow(const UltimateChestRewardRow&) = default;
};

} // namespace ui
