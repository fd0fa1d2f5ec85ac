/*
 * Turns explosion requests into bursts: an immediate request and an expired delay both end in
 * GoOff, which scans the engine's BreakableBody objects and appends one record.
 */
#include "engine/fx/Bomb.h"

#include "engine/loop/Engine.h"

namespace engine {

void Bomb::Explode(float delaySeconds) {
    if (delaySeconds > 0.0f)
        m_pending.push_back(delaySeconds);
    else
        GoOff();
}

void Bomb::Update() {
    if (m_pending.empty())
        return;
    const float deltaTime = engine().time().deltaTime;
    std::size_t due = 0;
    for (float& left : m_pending) {
        left -= deltaTime;
        if (left <= 0.0f)
            ++due;
    }
    // Expired delays leave the list before GoOff runs, so each fires once; two due in one update
    // give two records with the same frame.
    std::erase_if(m_pending, [](float left) { return left <= 0.0f; });
    for (std::size_t i = 0; i < due; ++i)
        GoOff();
}

void Bomb::GoOff() {
    const Vector3 center = transform().position();
    ExplosionRecord record{center, engine().time().frameCount, 0};
    const float reachSquared = m_radius * m_radius;
    for (BreakableBody* body : engine().FindObjectsByType<BreakableBody>())
        if (SqrMagnitude(body->transform().position() - center) <= reachSquared && body->Burst(center))
            ++record.burstCount;
    m_explosions.push_back(record);
}

} // namespace engine
