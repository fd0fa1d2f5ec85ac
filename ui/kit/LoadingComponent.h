#pragma once
// LoadingComponent: a spinner kit member. The first Show starts an endless rotation of the
// spinner, one degree clockwise about z per 0.01 s (incremental loops, scaled time); the tween is
// made once and kept for the component's life, never killed or paused here. Hide is the base one
// (the spinner simply stops being visible). Owned by its scene object; main thread only.

#include "engine/object/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "ui/kit/BaseComponent.h"

namespace ui {

// Starts the spin described above on `spinner` and returns its tween (shared by every spinner of
// the UI that turns the same way).
engine::Tween SpinEndlessly(engine::RectTransform& spinner);

class LoadingComponent final : public engine::ComponentOf<LoadingComponent, BaseComponent> {
public:
    LoadingComponent() = default;
    // A copy has no tween of its own yet.
    LoadingComponent(const LoadingComponent& other) : ComponentOf(other), spinner(other.spinner) {}

    // Set in content: the spinning picture.
    engine::Handle<engine::RectTransform> spinner;

    void Show() override;
    bool HasSpinTween() const { return m_spinTween.IsSet(); }

    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(spinner); }

private:
    engine::Tween m_spinTween;
};

} // namespace ui
