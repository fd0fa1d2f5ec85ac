/*
 * Builds the energy texts by putting numbers into numbered marks of a format. Count fills its
 * format directly, while Countdown first splits the seconds and picks the format with or without
 * hours.
 */
#include "ui/energy/EnergyTexts.h"

#include <algorithm>
#include <initializer_list>

namespace ui::EnergyTexts {

namespace {

constexpr core::HiddenString kMinutesFormat = core::HiddenStrings::Hide("{0}:{1}");
constexpr core::HiddenString kHoursFormat = core::HiddenStrings::Hide("{2}:{0}:{1}");

// Pads one digit only: 5 gives "05" and 12 gives "12". Values must not be negative, which
// Countdown ensures by clamping.
std::string TwoDigits(std::int64_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// Each "{i}" of the format becomes values[i].
std::string Fill(const std::string& format, std::initializer_list<std::string> values) {
    std::string text = format;
    std::size_t index = 0;
    for (const std::string& value : values) {
        const std::string mark = "{" + std::to_string(index++) + "}";
        // The search resumes behind the inserted value, so a value that contains its own mark
        // cannot loop forever.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

} // namespace

std::string Count(std::int32_t energy, std::int32_t maxEnergy) {
    return Fill(kCountFormat.Text(), {std::to_string(energy), std::to_string(maxEnergy)});
}

// Departure: hours are shown instead of dropped, and a negative wait shows zero.
std::string Countdown(std::int32_t secondsLeft) {
    // For 3725 seconds, hours is 1, minutes is 62 % 60 = 2 and the rest is 5, giving "1:02:05".
    const std::int64_t seconds = std::max<std::int64_t>(secondsLeft, 0);
    const std::int64_t hours = seconds / 3600;
    const std::string minutes = TwoDigits(seconds / 60 % 60);
    const std::string rest = TwoDigits(seconds % 60);
    if (hours == 0)
        return Fill(kMinutesFormat.Text(), {minutes, rest});
    return Fill(kHoursFormat.Text(), {minutes, rest, std::to_string(hours)});
}

} // namespace ui::EnergyTexts
