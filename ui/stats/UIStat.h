#pragma once
// UIStat: the number of one hero stat on the stats panel, written after a delay its caller
// chooses (so the number changes when an upgrade effect has arrived), and the point where that
// effect lands. A write never shows less than its base, and it happens at the earliest on the
// next frame. A write is dropped when the view is deactivated before it lands, and when a newer
// call's write has already landed. Owned by its scene object; main thread only.

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"

namespace ui {

class UIStat final : public engine::ComponentOf<UIStat> {
public:
    UIStat() = default;
    UIStat(const UIStat& other)
        : ComponentOf(other), _ui_textField(other._ui_textField), _fxLandPoint(other._fxLandPoint) {}

    // Set in content.
    engine::Handle<engine::Text> _ui_textField;
    engine::Handle<engine::Transform> _fxLandPoint;

    engine::Transform* FxLandPoint() const { return _fxLandPoint.Get(); }

    // Shows base + gain (never below base; a sum past the int32 range shows base) after `delay`
    // seconds of game time; nothing while the view is not active in the hierarchy.
    void UpdateView(std::int32_t base, std::int32_t gain, float delay);

    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(_ui_textField);
        visitor.Visit(_fxLandPoint);
    }

private:
    engine::Routine WriteAfter(float delay, std::uint64_t sequence, std::int32_t value);
    void Write(std::uint64_t sequence, std::int32_t value);

    std::uint64_t m_issued = 0;
    std::uint64_t m_landed = 0;
};

} // namespace ui
