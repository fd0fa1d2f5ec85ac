#pragma once
// UIChestInfoScreen: the routed chest info screen (ChestInfo), opened with [Pack {chest, slot
// index}] for a chest that is not yet opened. It shows the rank's picture and name, the arrow of
// the tapped slot, the opening time, the price of opening at once and one pooled row per reward
// range; a closed chest offers start-opening, an opening one open-now and a countdown. It hands
// the requests to the chests manager with its buttons locked, and closes on any rebuild of the
// chest list. RewardChanceInfoComponent: one reward range row. Owned by their scene objects;
// main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "meta/chests/Chest.h"
#include "meta/chests/ChestIconsConfig.h"
#include "ui/control/AUIScr.h"
#include "ui/kit/BaseComponent.h"
#include "ui/kit/GridLayoutContainerComponent.h"
#include "ui/kit/LoadingComponent.h"
#include "ui/kit/TextComponent.h"

namespace meta::chests {

class RewardChanceInfoComponent final : public engine::ComponentOf<RewardChanceInfoComponent, ui::BaseComponent> {
public:
    RewardChanceInfoComponent() = default;
    RewardChanceInfoComponent(const RewardChanceInfoComponent&) = default;

    engine::Handle<engine::Image> icon;
    engine::Handle<ui::TextComponent> description;
    std::shared_ptr<const RewardIconsConfig> iconsConfig;

    using ui::BaseComponent::Show;
    void Show(const ChestReward& reward);
    void VisitHandles(engine::HandleVisitor& visitor) override;
};

class UIChestInfoScreen final : public engine::ComponentOf<UIChestInfoScreen, ui::AUIScr> {
public:
    UIChestInfoScreen() = default;
    UIChestInfoScreen(const UIChestInfoScreen& other);

    // Set in content.
    engine::Handle<engine::Image> icon;
    engine::Handle<ui::TextComponent> rank;
    engine::Handle<engine::Button> close;
    std::vector<engine::Handle<engine::GameObject>> arrows;
    std::shared_ptr<const ChestIconsConfig> iconsConfig;
    engine::Handle<RewardChanceInfoComponent> rewardItemPrefab;
    engine::Handle<ui::GridLayoutContainerComponent> gridLayoutComponent;
    engine::Handle<engine::Button> open;
    engine::Handle<ui::LoadingComponent> openLoading;
    engine::Handle<ui::TextComponent> openTime;
    engine::Handle<engine::GameObject> readyBackground;
    engine::Handle<engine::Button> openNow;
    engine::Handle<ui::LoadingComponent> openNowLoading;
    engine::Handle<ui::TextComponent> timer;
    engine::Handle<ui::TextComponent> myssberies;
    engine::Handle<engine::GameObject> inProgressBackground;

    ui::UIScrType ScrType() const override { return ui::UIScrType::ChestInfo; }
    // [Pack {Chest, int32 slot index}]; another shape raises engine::InvalidCastError once shown.
    void UpdateView(const ui::ObjectArray& data) override;

    const std::optional<Chest>& DisplayedChest() const { return chest; }

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void SetInteractable(bool on);
    void ShowArrow(std::int32_t index);
    void UpdateButtons();
    void ShowRewardRanges();
    void Close();
    void OnOpenClicked();
    void OnOpenNowClicked();
    void OnChestsUpdated();
    void RefreshTimer();
    engine::Task<void> RunTimer();

    std::optional<Chest> chest;
};

} // namespace meta::chests
