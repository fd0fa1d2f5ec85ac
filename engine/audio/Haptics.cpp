#include "engine/audio/Haptics.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Engine.h"

namespace engine {

std::size_t HapticsRecord::Count(HapticImpact impact) const {
    return static_cast<std::size_t>(
        std::count_if(m_pulses.begin(), m_pulses.end(),
                      [impact](const HapticPulse& p) { return p.isImpact && p.impact == impact; }));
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
    pulse.duration = std::isnan(durationSeconds) ? 0.0f : std::max(durationSeconds, 0.0f);
    pulse.amplitude = std::isnan(amplitude) ? 0.0f : std::clamp(amplitude, 0.0f, 1.0f);
    pulse.frame = Engine::Require().time().frameCount;
    Record().Add(pulse);
}

} // namespace engine
