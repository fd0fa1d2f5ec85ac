#pragma once
// Invariant-culture number and boolean texts: parsing with the accepted forms below, and the
// "general" number format (shortest text that reads back to the same value, '.' as decimal point,
// no grouping). Stateless free functions; safe from any thread.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Forms accepted by the parsers (white space is U+0009..U+000D and U+0020):
//   integers, IntegerStyle::Integer: [ws][+|-]digits[ws];  IntegerStyle::Digits: digits only.
//   float/double: [ws][+|-](digits[.[digits]] | .digits)[(e|E)[+|-]digits][ws], or "NaN",
//                 "Infinity", "-Infinity" (any case). Too large a value reads as an infinity,
//                 too small as a zero of the same sign. No thousands separators.
//   bool: "True" or "False", any case, surrounding white space (Unicode) ignored.
// The Try forms return nothing on a bad text; the others raise FormatError (also on overflow).

namespace engine {

enum class IntegerStyle : std::uint8_t {
    Integer, // surrounding white space and a leading sign allowed
    Digits,  // decimal digits only
};

namespace Invariant {

std::optional<std::int32_t> TryParseInt32(std::string_view text, IntegerStyle style = IntegerStyle::Integer);
std::optional<std::int64_t> TryParseInt64(std::string_view text, IntegerStyle style = IntegerStyle::Integer);
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
std::optional<bool> TryParseBool(std::string_view text);

std::int32_t ParseInt32(std::string_view text, IntegerStyle style = IntegerStyle::Integer);
std::int64_t ParseInt64(std::string_view text, IntegerStyle style = IntegerStyle::Integer);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);
bool ParseBool(std::string_view text);

// A version text "a.b.c": one number per part between dots, empty parts kept ("1..2" has three);
// a part that is not an Integer-style int32 (white space and sign allowed) counts as 0.
std::vector<std::int32_t> ParseVersion(std::string_view text);

// A version text "a.b.c": one number per part between dots, empty parts kept ("1..2" has three);
// a part that is not an Integer-style int32 (white space and sign allowed) counts as 0.
std::vector<std::int32_t> ParseVersion(std::string_view text);

// Decimal digits with a leading '-' for negatives.
std::string ToText(std::int64_t value);
std::string ToText(std::uint64_t value);
template <std::integral T>
requires(!std::same_as<T, bool>) std::string ToText(T value) {
    if constexpr (std::is_signed_v<T>) {
        return ToText(static_cast<std::int64_t>(value));
    } else {
        return ToText(static_cast<std::uint64_t>(value));
    }
}
// "True" or "False".
std::string ToText(bool value);
// The general format: the shortest digits that read back to the same float32 (double), fixed
// notation for 1E-04 <= |value| < 1E+07 (1E+15 for double) and zero, otherwise "d.dddE+XX" with a
// sign and at least two exponent digits ("1.5E-05", "1E+15"). Negative zero prints "-0"; NaN
// and the infinities print "NaN", "Infinity" and "-Infinity".
std::string ToText(float value);
std::string ToText(double value);

} // namespace Invariant
} // namespace engine
