#pragma once
// Haptics: the device's vibration feedback (headless: recorded). Impacts of three strengths or a
// pulse of a duration and amplitude, written to the current engine's HapticsRecord in order.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/loop/EngineSystem.h"

namespace engine {

enum class HapticImpact : std::uint8_t { Light, Medium, Heavy };

struct HapticPulse {
    bool isImpact = true;
    HapticImpact impact = HapticImpact::Light;
    float duration = 0.0f;  // seconds, for a plain pulse
    float amplitude = 0.0f; // 0..1, for a plain pulse
    std::uint64_t frame = 0;
};

// The pulses given so far: the most recent kKeptPulses in order (older ones are dropped, so a
// long run's record stays bounded, its room made once) and an exact count per impact strength.
class HapticsRecord final : public EngineSystem {
public:
    static constexpr std::size_t kKeptPulses = 64;

    HapticsRecord() { m_pulses.reserve(kKeptPulses); }
    void Add(HapticPulse pulse);
    const std::vector<HapticPulse>& Pulses() const { return m_pulses; }
    std::size_t Count(HapticImpact impact) const;

private:
    std::vector<HapticPulse> m_pulses;
    std::size_t m_impacts[3] = {0, 0, 0}; // by HapticImpact
};

class Haptics {
public:
    static void Impact(HapticImpact impact);
    // Duration below 0 reads as 0; amplitude is held in [0, 1].
    static void Pulse(float durationSeconds, float amplitude);
    static HapticsRecord& Record();
};

} // namespace engine
