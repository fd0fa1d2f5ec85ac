#pragma once
// TapToPlayCatcher: the start-to-play screen's full-screen tap catcher. A pointer going down on it
// reports Process_Start (no data) on its own observer channel at once; as the screen's tap target
// it reads as the tutorial screen's catcher. Owned by its scene object; main thread only.

#include "core/observer/EComponent.h"
#include "engine/ui/PointerEvents.h"
#include "ui/screens/ScreenWidgets.h"

namespace ui {

class TapToPlayCatcher final : public engine::ComponentOf<TapToPlayCatcher, Selvane::EComponent>,
                               public engine::IPointerDownHandler,
                               public ITapTarget {
public:
    TapToPlayCatcher() = default;
    TapToPlayCatcher(const TapToPlayCatcher&) = default;

    TapTargetType Type() const override { return TapTargetType::TutorialScreen; }
    void OnPointerDown(engine::PointerEventData& eventData) override;
    // The same as a pointer going down on it.
    void Tap();
};

} // namespace ui
