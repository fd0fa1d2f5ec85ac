/*
 * Builds pulses stamped with the current engine's frame and adds them to its HapticsRecord, which
 * keeps a bounded list beside running counts.
 */
#include "engine/audio/Haptics.h"

#include <algorithm>
#include <iterator>
#include <cmath>

#include "engine/loop/Engine.h"

namespace engine {

void HapticsRecord::Add(HapticPulse pulse) {
    // An impact value outside the enum is listed but not counted, which keeps the index inside the
    // array.
    if (pulse.isImpact && static_cast<std::size_t>(pulse.impact) < std::size(m_impacts))
        ++m_impacts[static_cast<std::size_t>(pulse.impact)];
    // Making room before the push keeps the list within its reserved capacity: the 65th pulse
    // drops the first.
    if (m_pulses.size() == kKeptPulses)
        m_pulses.erase(m_pulses.begin());
    m_pulses.push_back(pulse);
}

std::size_t HapticsRecord::Count(HapticImpact impact) const {
    const auto index = static_cast<std::size_t>(impact);
    return index < std::size(m_impacts) ? m_impacts[index] : 0;
}

HapticsRecord& Haptics::Record() {
    return Engine::Require().System<HapticsRecord>();
}

void Haptics::Impact(HapticImpact impact) {
    HapticPulse pulse;
    pulse.impact = impact;
    pulse.frame = Engine::Require().time().frameCount;
    Record().Add(pulse);
}

void Haptics::Pulse(float durationSeconds, float amplitude) {
    HapticPulse pulse;
    pulse.isImpact = false;
    // NaN is replaced first, since max and clamp would pass it on.
    pulse.duration = std::isnan(durationSeconds) ? 0.0f : std::max(durationSeconds, 0.0f);
    pulse.amplitude = std::isnan(amplitude) ? 0.0f : std::clamp(amplitude, 0.0f, 1.0f);
    pulse.frame = Engine::Require().time().frameCount;
    Record().Add(pulse);
}

} // namespace engine
