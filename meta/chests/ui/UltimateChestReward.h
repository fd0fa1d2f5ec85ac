#pragma once
// UltimateChestReward: one row of the ultimate chest pop-up's list of possible rewards: the
// kind's picture and name and the range of its amount. Init fills it and leaves its visibility
// alone. Owned by its scene object; main thread only.

#include <memory>

#include "engine/object/Handle.h"
#include "engine/ui/Image.h"
#include "meta/chests/ChestIconsConfig.h"
#include "ui/kit/TextComponent.h"
#include "ui/widgets/UltimateChestRewards.h"

namespace meta::chests {

class UltimateChestReward final : public engine::ComponentOf<UltimateChestReward, ui::UltimateChestRewardRow> {
public:
    static constexpr const char* RangeFormat = "{0}-{1}";

    UltimateChestReward() = default;
    UltimateChestReward(const UltimateChestReward&) = default;

    // Set in content.
    engine::Handle<engine::Image> icon;
    engine::Handle<ui::TextComponent> name;
    engine::Handle<ui::TextComponent> count;
    std::shared_ptr<const RewardIconsConfig> config;

    void Init(const ui::ChestReward& reward) override;
    void VisitHandles(engine::HandleVisitor& visitor) override;
};

} // namespace meta::chests
