#pragma once
// HealthBar: one life bar of the boss fight: a filled image whose fill runs from 0 (empty) to 1
// (full). It computes nothing; HealthWarCtrl writes its fill. Owned by its UI object; main
// thread only.

#include "engine/object/Component.h"
#include "engine/ui/Image.h"

namespace run {

class HealthBar final : public engine::ComponentOf<HealthBar> {
public:
    HealthBar() = default;

    engine::Image* LifeBar() const { return m_lifeBar.Get(); }
    void SetLifeBar(engine::Image* image) { m_lifeBar = image; }

    // Sets the bar's fill directly.
    void UpdateView(float fill);

    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(m_lifeBar); }

private:
    engine::Handle<engine::Image> m_lifeBar;
};

} // namespace run
