#pragma once
// Composite formatting in the invariant culture: "{0}", "{1:00}", "{{" and "}}", and the small set
// of number formats below. Stateless free functions; safe from any thread.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/text/DateTime.h"

// Format items are "{index}" or "{index:format}"; index is decimal digits. Anything else inside
// braces, a lone '{' or '}', or an index without an argument raises FormatError. FormatOrRaw
// returns the format text unchanged instead.
//
// Number formats (FormatNumber, and the ":format" part of an item for number arguments):
//   ""           the general format of Invariant::ToText
//   "0", "00"    a whole number with at least one / two digits ("05")
//   "0.#", "0.##" at most one / two decimals, trailing zeros and a bare point left out
//   "F0".."F9"   exactly that many decimals ("F1", "F2")
// Rounding is half away from zero on the exact binary value (2.5 -> "3" but 2.675 -> "2.67",
// as 2.675 is stored as 2.67499...). A result that rounds to zero has no minus sign. NaN and the
// infinities print as in the general format. Texts and booleans ignore the format; any other
// format text raises FormatError. A date-time argument takes a DateTime custom format
// ("{0:yyyy/M/d}"); with none it prints as DateTime::ToString() ("MM/dd/yyyy HH:mm:ss").

namespace engine {

// One argument of a composite format, copied from the value given.
class FormatArg {
public:
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
        FormatArg(T value) {
        if constexpr (std::is_signed_v<T>) {
            m_value = static_cast<std::int64_t>(value);
        } else {
            m_value = static_cast<std::uint64_t>(value);
        }
    }
    FormatArg(bool value) : m_value(value) {}
    FormatArg(float value) : m_value(value) {}
    FormatArg(double value) : m_value(value) {}
    FormatArg(std::string_view value) : m_value(std::string(value)) {}
    FormatArg(const std::string& value) : m_value(value) {}
    FormatArg(const char* value) : m_value(std::string(value)) {}
    FormatArg(const DateTime& value) : m_value(value) {}

    // The argument as text under the given number format (see the header comment).
    std::string ToText(std::string_view format) const;

private:
    std::variant<std::int64_t, std::uint64_t, float, double, bool, std::string, DateTime> m_value;
};

std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <typename... Args> std::string Format(std::string_view format, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return FormatList(format, std::span<const FormatArg>(list, sizeof...(Args)));
}

// As Format, but a bad format gives the format text itself.
std::string FormatListOrRaw(std::string_view format, std::span<const FormatArg> args);

template <typename... Args> std::string FormatOrRaw(std::string_view format, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return FormatListOrRaw(format, std::span<const FormatArg>(list, sizeof...(Args)));
}

std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);
std::string FormatNumber(std::int64_t value, std::string_view format);
std::string FormatNumber(std::uint64_t value, std::string_view format);

} // namespace engine
