/*
 * Passes a component's state changes on to the engine, which it reaches through its owning
 * GameObject. SetEnabled and WantPhase update the component's own fields first and call the engine
 * only if an owner exists, so a change made earlier is simply remembered. Routine calls go to the
 * engine's scheduler, and starting one needs that owner.
 */
#include "engine/object/Component.h"

#include <stdexcept>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/task/Cancellation.h"

namespace engine {

// Owner, lifecycle flags, routine count and destroy token keep their defaults, so a copy starts
// unattached and not yet awoken.
Component::Component(const Component& other)
    : Object(other), m_enabled(other.m_enabled), m_phases(other.m_phases), m_exactType(other.m_exactType) {}

Component::Component() = default;
// Defined here because destroying m_destroyToken needs the complete CancellationTokenSource, which
// the header only declares.
Component::~Component() = default;

Transform& Component::transform() const {
    return m_gameObject->transform();
}
Engine& Component::engine() const {
    return m_gameObject->engine();
}

bool Component::isActiveAndEnabled() const {
    return IsAlive() && m_enabled && m_gameObject && m_gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled || !IsAlive())
        return;
    m_enabled = enabled;
    if (!m_gameObject || !m_gameObject->activeInHierarchy())
        return;
    if (enabled)
        engine().AwakenComponent(*this);
    else
        engine().DisableComponent(*this);
}

void Component::WantPhase(FramePhaseBits phase, bool wanted) {
    // The mask keeps the trigger bit out of reach: with phases 0x13, dropping kPhaseUpdate (0x01)
    // leaves 0x12.
    const std::uint8_t bit = phase & kPhaseAll;
    const std::uint8_t phases =
        wanted ? static_cast<std::uint8_t>(m_phases | bit) : static_cast<std::uint8_t>(m_phases & ~bit);
    if (phases == m_phases)
        return;
    m_phases = phases;
    RefreshWalkPhases();
    if (wanted && m_gameObject && IsAlive())
        engine().OnPhaseWanted(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return engine().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& routine) {
    engine().Routines().Stop(routine);
}

void Component::StopAllRoutines() {
    if (m_routineCount > 0)
        engine().Routines().StopAllOf(*this);
}

CancellationToken Component::DestroyCancellationToken() {
    // The source is made on first request; if the component is already dead by then, its token
    // comes cancelled.
    if (!m_destroyToken) {
        m_destroyToken = std::make_unique<CancellationTokenSource>();
        if (!IsAlive())
            m_destroyToken->Cancel();
    }
    return m_destroyToken->Token();
}

std::unique_ptr<Component> Component::CloneComponent() const {
    throw std::logic_error("The component " + std::string(TypeName()) +
                           " cannot be copied: derive it from ComponentOf<T>.");
}

} // namespace engine
