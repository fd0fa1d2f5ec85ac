/*
 * Turns counter values into text by handing each one to a shared formatter.
 */
#include "ui/widgets/NumberTexts.h"

#include "core/utils/GameUtils.h"
#include "engine/math/Mathf.h"
#include "engine/text/Invariant.h"

namespace ui::NumberTexts {

std::string Plain(std::int64_t value) {
    return engine::Invariant::ToText(value);
}

std::string Abbreviated(float value) {
    return core::GameUtils::AbbreviateNumber(value);
}

// Rounding comes first, since the shortest text alone would print 2.126 with all three decimals.
std::string TwoDecimals(double value) {
    return engine::Invariant::ToText(engine::Mathf::Round(value, 2));
}

} // namespace ui::NumberTexts
