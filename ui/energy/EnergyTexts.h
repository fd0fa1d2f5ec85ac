#pragma once
// The texts of the energy widgets: the count "{0}/{1}" (energy of the maximum) and the countdown
// until the next unit, minutes and seconds ("07:05"), with the hours in front once the wait is
// an hour or more ("1:02:05"). A wait below zero shows as zero. Stateless; any thread.

#include <cstdint>
#include <string>

#include "core/utils/HiddenStrings.h"

namespace ui::EnergyTexts {

inline constexpr core::HiddenString kCountFormat = core::HiddenStrings::Hide("{0}/{1}");

std::string Count(std::int32_t energy, std::int32_t maxEnergy);
std::string Countdown(std::int32_t secondsLeft);

} // namespace ui::EnergyTexts
