#include "ui/stats/UIStat.h"

#include <limits>
#include <string>

#include "engine/object/GameObject.h"

namespace ui {

void UIStat::UpdateView(std::int32_t base, std::int32_t gain, float delay) {
    const std::int64_t sum = std::int64_t{base} + gain;
    const std::int32_t result =
        sum < base || sum > std::numeric_limits<std::int32_t>::max() ? base : static_cast<std::int32_t>(sum);
    if (!gameObject().activeInHierarchy())
        return;
    StartRoutine(WriteAfter(delay, ++m_issued, result));
}

// A routine of this component (it ends with the view's object) rather than a callback: a stat
// changes often during a run, and a member routine's frame comes from the routine pool.
engine::Routine UIStat::WriteAfter(float delay, std::uint64_t sequence, std::int32_t value) {
    co_await engine::WaitForSeconds{delay};
    Write(sequence, value);
}

// Departure: an earlier call whose longer delay ends after a newer call's write no longer
// overwrites it; the newest number stays.
void UIStat::Write(std::uint64_t sequence, std::int32_t value) {
    if (sequence < m_landed)
        return;
    m_landed = sequence;
    if (engine::Text* text = _ui_textField.Get())
        text->SetText(std::to_string(value));
}

} // namespace ui
