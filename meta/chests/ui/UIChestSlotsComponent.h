#pragma once
// The chest slot row of the start screen. UIChestSlotsComponent redraws every slot from the chests
// manager's list whenever it is enabled or the list changes (season mode only; otherwise every
// slot is empty) and reports taps to its observer: ShowChestInfo for a closed or opening chest,
// ShowChestReward once an opened chest has been released. UIChestSlotComponent shows one chest
// through the view of its status; the opening view counts down once per second and tells the
// manager when opening has ended. A tap on a chest whose release is still running does nothing.
// Owned by their scene objects; main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/observer/EComponent.h"
#include "engine/object/Handle.h"
#include "engine/task/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "meta/chests/Chest.h"
#include "meta/chests/ChestIconsConfig.h"
#include "ui/kit/BaseComponent.h"
#include "ui/kit/IntervalAnimationComponent.h"
#include "ui/kit/LoadingComponent.h"
#include "ui/kit/TextComponent.h"

namespace meta::chests {

class UIReadyStateComponent final : public engine::ComponentOf<UIReadyStateComponent, ui::BaseComponent> {
public:
    UIReadyStateComponent() = default;
    UIReadyStateComponent(const UIReadyStateComponent&) = default;

    engine::Handle<ui::TextComponent> title;
    engine::Handle<ui::TextComponent> openTime;
    engine::Handle<engine::Image> icon;
    std::shared_ptr<const ChestIconsConfig> iconsConfig;
    engine::Handle<ui::IntervalAnimationComponent> arrowsAnimationComponent;

    using ui::BaseComponent::Show;
    void Show(const Chest& chest);
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void UpdateOpenHint();
};

class UIInProgressStateComponent final : public engine::ComponentOf<UIInProgressStateComponent, ui::BaseComponent> {
public:
    UIInProgressStateComponent() = default;
    UIInProgressStateComponent(const UIInProgressStateComponent& other)
        : ComponentOf(other), timer(other.timer), myssberies(other.myssberies), icon(other.icon),
          iconsConfig(other.iconsConfig) {}

    engine::Handle<ui::TextComponent> timer;
    engine::Handle<ui::TextComponent> myssberies;
    engine::Handle<engine::Image> icon;
    std::shared_ptr<const ChestIconsConfig> iconsConfig;

    using ui::BaseComponent::Show;
    void Show(const Chest& shown);
    void UpdateTimer();
    const std::optional<Chest>& ShownChest() const { return chest; }
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    engine::Task<void> TimerLoop();
    std::optional<Chest> chest;
};

class UIOpenedStateComponent final : public engine::ComponentOf<UIOpenedStateComponent, ui::BaseComponent> {
public:
    UIOpenedStateComponent() = default;
    UIOpenedStateComponent(const UIOpenedStateComponent&) = default;

    engine::Handle<engine::Image> icon;
    std::shared_ptr<const ChestIconsConfig> iconsConfig;

    using ui::BaseComponent::Show;
    void Show(const Chest& chest);
    void VisitHandles(engine::HandleVisitor& visitor) override;
};

class UIChestSlotComponent final : public engine::ComponentOf<UIChestSlotComponent, Selvane::EComponent>,
                                   public engine::IPointerClickHandler {
public:
    using ClickHandler = std::function<void(UIChestSlotComponent&)>;

    UIChestSlotComponent() = default;
    UIChestSlotComponent(const UIChestSlotComponent& other)
        : ComponentOf(other), emptySlot(other.emptySlot), readyToOpenSlot(other.readyToOpenSlot),
          inProgressSlot(other.inProgressSlot), openedSlot(other.openedSlot), loading(other.loading) {}

    engine::Handle<ui::BaseComponent> emptySlot;
    engine::Handle<UIReadyStateComponent> readyToOpenSlot;
    engine::Handle<UIInProgressStateComponent> inProgressSlot;
    engine::Handle<UIOpenedStateComponent> openedSlot;
    engine::Handle<ui::LoadingComponent> loading;

    void Init(std::int32_t index, ClickHandler handler);
    void DisplayChest(const Chest& shown);
    void ShowLoading();
    void HideLoading();
    const std::optional<Chest>& GetChest() const { return chest; }
    std::int32_t SlotIndex() const { return slotIndex; }

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void HideAllStates();

    ClickHandler onClick;
    std::vector<engine::Handle<ui::BaseComponent>> stateViews;
    std::optional<Chest> chest;
    std::int32_t slotIndex = 0;
};

class UIChestSlotsComponent final : public engine::ComponentOf<UIChestSlotsComponent, Selvane::EComponent> {
public:
    UIChestSlotsComponent() = default;
    UIChestSlotsComponent(const UIChestSlotsComponent&) = default;

    // Set in content, in display order.
    std::vector<engine::Handle<UIChestSlotComponent>> slots;

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void OnChestsUpdated();
    void RefreshSlots();
    void OnSlotClicked(UIChestSlotComponent& slot);
};

} // namespace meta::chests
