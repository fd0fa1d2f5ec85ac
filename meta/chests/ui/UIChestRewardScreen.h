#pragma once
// UIChestRewardScreen: the routed chest reward screen (ChestReward). UpdateView with
// [Pack {chest}] shows the released chest's rewards as ChestRewardView describes; closing makes
// the screen inactive. ChestRewardScr: the same display as a component of the win reward screen;
// Show (chest) opens it and closing hides it, which invokes OnHide once. Owned by their scene
// objects; main thread only.

#include "meta/chests/ui/ChestRewardView.h"
#include "ui/control/AUIScr.h"

namespace meta::chests {

class UIChestRewardScreen final : public ChestRewardView<UIChestRewardScreen, ui::AUIScr> {
public:
    UIChestRewardScreen() = default;
    UIChestRewardScreen(const UIChestRewardScreen&) = default;

    // Set in content: the chest's picture.
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Image>& ChestPicture() { return icon; }

    ui::UIScrType ScrType() const override { return ui::UIScrType::ChestReward; }
    // [Pack whose first parameter is the Chest]; another shape raises engine::InvalidCastError
    // after the screen is shown.
    void UpdateView(const ui::ObjectArray& data) override;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void Close() override;
};

class ChestRewardScr final : public ChestRewardView<ChestRewardScr, ui::BaseComponent> {
public:
    ChestRewardScr() = default;
    ChestRewardScr(const ChestRewardScr&) = default;

    // Set in content: the chest's picture.
    engine::Handle<engine::Image> chestIcon;
    engine::Handle<engine::Image>& ChestPicture() { return chestIcon; }

    using ui::BaseComponent::Show;
    void Show(const Chest& shown);

    // Both wire the button once (removing any earlier copy first), so a button set after the
    // object woke is wired before the first frame.
    void Awake() override;
    void Start() override;
    void OnDisable() override;

protected:
    void Close() override;
};

} // namespace meta::chests
