/*
 * Visibility is the object's active state, and m_burst doubles as the burst-once flag: the first
 * accepted Burst fills it and later calls return false.
 */
#include "engine/fx/BreakableBody.h"

#include "engine/loop/Engine.h"

namespace engine {

void BreakableBody::Show() {
    gameObject().SetActive(true);
}

void BreakableBody::Hide() {
    gameObject().SetActive(false);
}

bool BreakableBody::isShown() const {
    return gameObject().activeInHierarchy();
}

bool BreakableBody::Burst(const Vector3& point) {
    if (m_burst || !isShown())
        return false;
    m_burst = BurstRecord{point, engine().time().frameCount, engine().time().time};
    return true;
}

} // namespace engine
