/*
 * Turns a page count and a current index into visible and hidden objects, slot by slot, skipping
 * handles that are empty.
 */
#include "ui/widgets/BulletPointsSwitcher.h"

namespace ui {

void BulletPointComponent::SetState(bool active) {
    if (engine::GameObject* look = activeState.Get())
        look->SetActive(active);
    if (engine::GameObject* look = inactiveState.Get())
        look->SetActive(!active);
}

void BulletPointsSwitcher::Setup(std::int32_t count, std::int32_t activeIndex) {
    std::int32_t index = 0;
    for (const auto& handle : bulletPointComponents) {
        if (BulletPointComponent* dot = handle.Get()) {
            if (index < count) {
                dot->gameObject().SetActive(true);
                dot->SetState(index == activeIndex);
            } else {
                dot->gameObject().SetActive(false);
            }
        }
        // Advances past empty handles too, so a missing dot keeps its place and activeIndex 2
        // still means the third slot.
        ++index;
    }
}

} // namespace ui
