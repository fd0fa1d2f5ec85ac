#pragma once
// The ultimate chest's progress as both of its widgets show it: the target number of defeated
// bosses from remote configuration (rounded half to even), the player's current count, the two
// counts as plain digits and a slider of current / target. A target of 0 or less shows an empty
// slider, and the value is kept within 0..1. Stateless; main thread only.

#include <cstdint>

#include "engine/object/Handle.h"
#include "engine/ui/Slider.h"
#include "ui/kit/TextComponent.h"

namespace ui {

struct UltimateChestProgress {
    std::int32_t target = 0;
    std::int32_t current = 0;

    // Read from remote configuration and the player data record.
    static UltimateChestProgress Read();
    // current / target in 32-bit floats, 0 when target <= 0, at most 1.
    float SliderValue() const;
    // Writes the counts and the slider to the parts that exist.
    void Show(const engine::Handle<TextComponent>& currentText,
              const engine::Handle<TextComponent>& targetText,
              const engine::Handle<engine::Slider>& slider) const;
};

} // namespace ui
