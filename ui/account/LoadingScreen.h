#pragma once
// LoadingScreen: the sign-in scene's loading overlay. The first time it becomes active its spinner
// starts turning clockwise at 100 degrees a second for good; hiding and showing the overlay only
// switches its object, so one rotation exists per overlay. Owned by its scene object; main thread
// only.

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace ui::account {

class LoadingScreen final : public engine::ComponentOf<LoadingScreen> {
public:
    LoadingScreen() = default;
    LoadingScreen(const LoadingScreen&) = default;

    // Set in content.
    engine::Handle<engine::RectTransform> loadingSpinner;

    bool HasSpinTween() const { return m_spinTween.IsSet(); }

    void OnEnable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(loadingSpinner); }

private:
    engine::Tween m_spinTween;
};

} // namespace ui::account
