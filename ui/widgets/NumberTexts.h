#pragma once
// The number texts of the HUD counters, in one place so every widget writes the same forms:
// plain decimal integers, the abbreviation of GameUtils (money, berries after an event) and the
// two-decimal form (pending token, gems): rounded to two places with midpoints to the even
// neighbour, then the invariant shortest text (2.125 -> "2.12", 12.5 -> "12.5", 3 -> "3").
// Stateless; safe from any thread.

#include <cstdint>
#include <string>

namespace ui::NumberTexts {

std::string Plain(std::int64_t value);
std::string Abbreviated(float value);
std::string TwoDecimals(double value);

} // namespace ui::NumberTexts
