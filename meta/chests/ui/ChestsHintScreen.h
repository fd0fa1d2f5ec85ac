#pragma once
// ChestsHintScreen: the routed chests hint screen (ChestsHint). Each enabling reads the chest
// table from remote configuration afresh and fills the rank rows placed in content
// (ChestComponent), each with its reward rows (ChestRewardComponent) of the kinds placed there.
// A missing or unreadable table, or a rank or kind the table lacks, leaves those rows with empty
// ranges. Close plays the button sound and hides the screen. Owned by their scene objects; main
// thread only.

#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "meta/chests/ChestIconsConfig.h"
#include "meta/chests/ChestsInfo.h"
#include "ui/control/AUIScr.h"
#include "ui/kit/BaseComponent.h"
#include "ui/kit/TextComponent.h"

namespace meta::chests {

class ChestRewardComponent final : public engine::ComponentOf<ChestRewardComponent, ui::BaseComponent> {
public:
    static constexpr const char* RangeFormat = "{0}-{1}";

    ChestRewardComponent() = default;
    ChestRewardComponent(const ChestRewardComponent&) = default;

    engine::Handle<engine::Image> icon;
    engine::Handle<ui::TextComponent> description;
    engine::Handle<ui::TextComponent> rewardRange;
    RewardKind type = RewardKind::Trvk;
    std::shared_ptr<const RewardIconsConfig> iconsConfig;

    RewardKind Type() const { return type; }
    void Init(float minimum, float maximum);
    void VisitHandles(engine::HandleVisitor& visitor) override;
};

class ChestComponent final : public engine::ComponentOf<ChestComponent, ui::BaseComponent> {
public:
    ChestComponent() = default;
    ChestComponent(const ChestComponent&) = default;

    engine::Handle<engine::Image> icon;
    engine::Handle<ui::TextComponent> medalRank;
    std::vector<engine::Handle<ChestRewardComponent>> rewards;
    std::int32_t rank = 0;
    std::shared_ptr<const ChestIconsConfig> iconsConfig;

    std::int32_t Rank() const { return rank; }
    void Init(const std::optional<ChestInfo>& info);
    void VisitHandles(engine::HandleVisitor& visitor) override;
};

class ChestsHintScreen final : public engine::ComponentOf<ChestsHintScreen, ui::AUIScr> {
public:
    ChestsHintScreen() = default;
    ChestsHintScreen(const ChestsHintScreen&) = default;

    engine::Handle<engine::Button> close;
    std::vector<engine::Handle<ChestComponent>> chests;

    ui::UIScrType ScrType() const override { return ui::UIScrType::ChestsHint; }
    const std::optional<ChestsInfo>& Table() const { return chestsInfo; }

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void ShowChests();
    void Close();

    std::optional<ChestsInfo> chestsInfo;
};

} // namespace meta::chests
