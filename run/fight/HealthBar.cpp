/*
 * Passes a fill value to the bar's image, if one is set.
 */
#include "run/fight/HealthBar.h"

namespace run {

void HealthBar::UpdateView(float fill) {
    if (engine::Image* image = m_lifeBar.Get())
        image->SetFillAmount(fill);
}

} // namespace run
