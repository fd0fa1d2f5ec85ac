#pragma once
// Bomb: an explosion source. Explode() goes off at the bomb's world position, at once or after
// a delay of scaled time (counted in Update, so only while the bomb's object is active), and
// bursts every shown BreakableBody whose object stands within `radius` of it. Each explosion
// is recorded. Main thread only.

#include <vector>

#include "engine/fx/BreakableBody.h"
#include "engine/object/Component.h"

namespace engine {

struct ExplosionRecord {
    Vector3 position{0.0f};
    std::uint64_t frame = 0;
    // How many bodies it burst.
    std::size_t burstCount = 0;
};

class Bomb final : public ComponentOf<Bomb> {
public:
    Bomb() = default;
    // A copy keeps the settings, not the record or pending explosions.
    Bomb(const Bomb& other) : ComponentOf<Bomb>(other), m_radius(other.m_radius) {}

    float radius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }

    // A delay of 0 or less explodes before returning.
    void Explode(float delaySeconds = 0.0f);
    const std::vector<ExplosionRecord>& explosions() const { return m_explosions; }
    std::size_t pendingCount() const { return m_pending.size(); }

    void Update() override;

private:
    void GoOff();

    float m_radius = 5.0f;
    std::vector<float> m_pending; // seconds left
    std::vector<ExplosionRecord> m_explosions;
};

} // namespace engine
