#include "ui/kit/IntervalAnimationComponent.h"

#include "engine/object/GameObject.h"

namespace ui {

// A copy has started no sequence of its own.
IntervalAnimationComponent::IntervalAnimationComponent(const IntervalAnimationComponent& other)
    : ComponentOf(other), playOnEnable(other.playOnEnable), arrows(other.arrows),
      animationInterval(other.animationInterval) {}

void IntervalAnimationComponent::VisitHandles(engine::HandleVisitor& visitor) {
    for (auto& player : arrows)
        visitor.Visit(player);
}

void IntervalAnimationComponent::OnEnable() {
    const bool pending = m_playOnNextEnable;
    m_playOnNextEnable = false;
    if (playOnEnable || pending)
        PlayAnimation();
}

void IntervalAnimationComponent::OnDisable() {
    StopAnimation();
}

// The engine refuses (and logs) a start on an inactive object; no handle is kept then.
void IntervalAnimationComponent::PlayAnimation() {
    const bool startable = IsAlive() && gameObject().activeInHierarchy();
    const engine::RoutineHandle sequence = StartRoutine(Sequence());
    if (startable)
        m_sequenceRoutine = sequence;
    else
        m_sequenceRoutine.reset();
}

void IntervalAnimationComponent::PlayAnimationWhenActive() {
    if (IsAlive() && gameObject().activeInHierarchy() && isActiveAndEnabled())
        PlayAnimation();
    else
        m_playOnNextEnable = true;
}

void IntervalAnimationComponent::StopAnimation() {
    m_playOnNextEnable = false;
    if (!m_sequenceRoutine)
        return;
    StopRoutine(*m_sequenceRoutine);
    for (const auto& handle : arrows)
        if (engine::Animation* player = handle.Get()) {
            player->Stop();
            player->gameObject().SetActive(false);
        }
    m_sequenceRoutine.reset();
}

// Works on a copy of the list so that a change to arrows during the sequence cannot invalidate it.
engine::Routine IntervalAnimationComponent::Sequence() {
    const std::vector<engine::Handle<engine::Animation>> players = arrows;
    for (const auto& handle : players) {
        if (engine::Animation* player = handle.Get()) {
            player->gameObject().SetActive(true);
            player->Play();
        }
        co_await engine::WaitForSeconds{animationInterval};
    }
}

} // namespace ui
