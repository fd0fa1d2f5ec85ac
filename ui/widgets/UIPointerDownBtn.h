#pragma once
// UIPointerDownBtn: the screen-wide tap catcher. A pointer going down on it reports
// Process_Start (no data) on its own observer channel at once, before the pointer is released;
// its Type tells catchers apart (the start-to-play screen reads it through ITapTarget). Owned by its scene object; main thread only.

#include <cstdint>

#include "core/observer/EComponent.h"
#include "engine/ui/PointerEvents.h"
#include "ui/screens/ScreenWidgets.h"

namespace ui {

class UIPointerDownBtn final : public engine::ComponentOf<UIPointerDownBtn, Selvane::EComponent>,
                               public engine::IPointerDownHandler,
                               public ITapTarget {
public:
    using TapTargetType = ui::TapTargetType;

    UIPointerDownBtn() = default;
    UIPointerDownBtn(const UIPointerDownBtn&) = default;

    // Set in content.
    TapTargetType Type = TapTargetType::TutorialScreen;

    TapTargetType TapType() const override { return Type; }
    void OnPointerDown(engine::PointerEventData& eventData) override;
};

} // namespace ui
