#pragma once
// StatDataViewer: the stat label over the leader: an icon and a signed number (drawn by the
// StatChangerViewer of the same object) shown for 1 s while it rises. Added by DataChangerViewer;
// main thread only.

#include <cstdint>

#include "catalog/StatKind.h"
#include "run/labels/FloatingLabel.h"

namespace run {

class StatChangerViewer;

class StatDataViewer final : public engine::ComponentOf<StatDataViewer, FloatingLabel> {
public:
    StatDataViewer() { SetDisplayTime(1.0f); }
    StatDataViewer(const StatDataViewer&) = default;

    // Scale (-1.5, 1.5, 1.5), rest position, hidden.
    void Init(StatChangerViewer* changer);
    void Show(StatKind kind, std::int32_t value);

    StatChangerViewer* changer() const;
    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(m_changer); }

private:
    engine::Handle<engine::Component> m_changer;
};

} // namespace run
