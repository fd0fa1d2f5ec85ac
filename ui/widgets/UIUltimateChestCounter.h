#pragma once
// UIUltimateChestCounter: the ultimate chest's compact progress on the start-to-play screen (two
// counts and a slider). Enabling adds its click handler and refreshes; disabling removes the
// handler. A tap asks its parent screen, on its own observer channel, for the pop-up: a
// Global_PostData_UI respond whose Pack is [ShowUltimateChestTooltip]. Owned by its scene object;
// main thread only.

#include "core/observer/EComponent.h"
#include "engine/object/Handle.h"
#include "engine/ui/Slider.h"
#include "ui/kit/ButtonComponent.h"
#include "ui/kit/TextComponent.h"

namespace ui {

class UIUltimateChestCounter final : public engine::ComponentOf<UIUltimateChestCounter, Selvane::EComponent> {
public:
    UIUltimateChestCounter() = default;
    UIUltimateChestCounter(const UIUltimateChestCounter&) = default;

    // Set in content.
    engine::Handle<ButtonComponent> button;
    engine::Handle<TextComponent> currentBossDeathText;
    engine::Handle<TextComponent> targetBossDeathText;
    engine::Handle<engine::Slider> slider;

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void OnButtonClick();
};

} // namespace ui
