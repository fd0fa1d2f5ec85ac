#pragma once
// IntervalAnimationComponent: clip players started one after another, animationInterval seconds
// (scaled) apart, once through the list; they then keep playing. StopAnimation stops the last
// started sequence and stops and hides every player, once a sequence has been started since the
// last stop (one that ended by itself counts). With playOnEnable every enable starts a sequence;
// a disable stops it. Owned by its scene object; main thread only.

#include <optional>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "ui/kit/BaseComponent.h"

namespace ui {

class IntervalAnimationComponent final
    : public engine::ComponentOf<IntervalAnimationComponent, BaseComponent> {
public:
    IntervalAnimationComponent() = default;
    IntervalAnimationComponent(const IntervalAnimationComponent& other);

    // Set in content. Each player sits on its own object and plays its default clip.
    bool playOnEnable = false;
    std::vector<engine::Handle<engine::Animation>> arrows;
    float animationInterval = 0.0f;

    // Starts a sequence (one already running goes on; only the newest is kept). On an inactive
    // object the engine refuses the start and no sequence is kept.
    void PlayAnimation();
    // Starts a sequence now when the object is active in the hierarchy, else at its next enable
    // (a view drawn while its parent is hidden or still being shown); a stop first cancels that.
    void PlayAnimationWhenActive();
    void StopAnimation();
    bool HasSequence() const { return m_sequenceRoutine.has_value(); }

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    engine::Routine Sequence();

    std::optional<engine::RoutineHandle> m_sequenceRoutine;
    bool m_playOnNextEnable = false;
};

} // namespace ui
