#pragma once
// UISwiperFingerTutor: the swipe hint. At start the finger is placed at the left end of its track
// and swings to the right end and back without end (1.5 s per leg, in-out sine). Disabling kills
// the finger's tweens without completing them; the swing is set up only at start, so a finger
// enabled again stays still. Owned by its scene object; main thread only.

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/ui/RectTransform.h"

namespace ui {

class UISwiperFingerTutor final : public engine::ComponentOf<UISwiperFingerTutor> {
public:
    static constexpr float kLegSeconds = 1.5f;

    UISwiperFingerTutor() = default;
    UISwiperFingerTutor(const UISwiperFingerTutor&) = default;

    // Set in content.
    engine::Handle<engine::RectTransform> _stripe;
    engine::Handle<engine::RectTransform> _finger;

    void Start() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(_stripe);
        visitor.Visit(_finger);
    }
};

} // namespace ui
