#pragma once
// UIUltimateChestPopup: the routed pop-up (UltimateChestPopup) that repeats the ultimate chest's
// progress with a subtitle and lists its possible rewards from remote configuration. Each
// enabling refreshes: existing rows are hidden, the first ones reused by index, only the
// shortfall cloned from the row template, and every row used is initialised (when it is a reward
// row) and shown. A value that is missing or not a reward list shows no rows. The close button
// deactivates the pop-up. Owned by its scene object; main thread only.

#include <string>

#include "engine/object/Handle.h"
#include "engine/ui/Slider.h"
#include "ui/control/AUIScr.h"
#include "ui/kit/ButtonComponent.h"
#include "ui/kit/LayoutContainerComponent.h"
#include "ui/kit/TextComponent.h"

namespace ui {

class UIUltimateChestPopup final : public engine::ComponentOf<UIUltimateChestPopup, AUIScr> {
public:
    UIUltimateChestPopup() = default;
    UIUltimateChestPopup(const UIUltimateChestPopup&) = default;

    UIScrType ScrType() const override { return UIScrType::UltimateChestPopup; }

    // Set in content. The format's {0} takes the target count; the row template is a reward row
    // (UltimateChestRewardRow) of the chests, or any kit member.
    engine::Handle<ButtonComponent> close;
    std::string subtitleFormat;
    engine::Handle<TextComponent> subtitle;
    engine::Handle<TextComponent> currentBossDeathText;
    engine::Handle<TextComponent> targetBossDeathText;
    engine::Handle<engine::Slider> slider;
    engine::Handle<LayoutContainerComponent> layoutContainerComponent;
    engine::Handle<BaseComponent> rewardItemComponent;

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void OnButtonClick();
    void Refresh();
};

} // namespace ui
