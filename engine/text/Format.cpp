/*
 * Builds text from a composite format and its arguments. FormatList and FormatListOrRaw both run
 * TryFormat, which copies literal characters and passes the format part of each item to
 * FormatArg::ToText; numbers go on from there to the FormatNumber overloads. A number format is
 * parsed into a NumberFormat first, and then either the general text is used or the value is split
 * into strings of decimal digits that Layout rounds and pads. Failures travel in two ways:
 * TryFormat returns nothing and fills an error text for a bad item, while an unsupported number
 * format is thrown as FormatError from further down.
 */
#include "engine/text/Format.h"

#include "engine/text/FormatError.h"
#include "engine/text/Invariant.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace engine {
namespace {

// When general is set the callers skip Layout and the other fields have no effect. The defaults
// describe "0": at least one integer digit and no decimals.
struct NumberFormat {
    bool general = false;
    int minIntegerDigits = 1;
    int maxDecimals = 0;
    bool fixedDecimals = false; // pad decimals with zeros up to maxDecimals
};

// Matches whole texts, so "000" and "F10" give nothing. For "F2" the digit character becomes
// maxDecimals 2, and fixedDecimals makes 1.5 print as "1.50".
std::optional<NumberFormat> ParseNumberFormat(std::string_view format) {
    if (format.empty()) {
        return NumberFormat{.general = true};
    }
    if (format == "0") {
        return NumberFormat{};
    }
    if (format == "00") {
        return NumberFormat{.minIntegerDigits = 2};
    }
    if (format == "0.#") {
        return NumberFormat{.maxDecimals = 1};
    }
    if (format == "0.##") {
        return NumberFormat{.maxDecimals = 2};
    }
    if (format.size() == 2 && (format[0] == 'F' || format[0] == 'f') && format[1] >= '0' &&
        format[1] <= '9') {
        return NumberFormat{.maxDecimals = format[1] - '0', .fixedDecimals = true};
    }
    return std::nullopt;
}

// FormatNumber calls this before it looks at the value, so a bad format raises even when the value
// is NaN.
NumberFormat RequireNumberFormat(std::string_view format) {
    const std::optional<NumberFormat> parsed = ParseNumberFormat(format);
    if (!parsed) {
        throw FormatError("unsupported number format \"" + std::string(format) + "\"");
    }
    return *parsed;
}

// Lays out a non-negative magnitude given as exact decimal digits (integer part, fraction part).
std::string Layout(bool negative, std::string integerPart, std::string fraction, const NumberFormat& format) {
    const auto decimals = static_cast<std::size_t>(format.maxDecimals);
    if (fraction.size() > decimals) {
        // The first dropped digit alone decides. The sign is held apart, so moving the magnitude
        // up moves the value away from zero.
        const bool roundUp = fraction[decimals] >= '5';
        fraction.resize(decimals);
        if (roundUp) {
            // Carry through the kept decimals, then the integer digits.
            bool carry = true;
            for (auto it = fraction.rbegin(); carry && it != fraction.rend(); ++it) {
                carry = *it == '9';
                *it = carry ? '0' : static_cast<char>(*it + 1);
            }
            for (auto it = integerPart.rbegin(); carry && it != integerPart.rend(); ++it) {
                carry = *it == '9';
                *it = carry ? '0' : static_cast<char>(*it + 1);
            }
            // A carry that outlives the integer digits means they were all 9 and are now all 0.
            // 9.96 with "0.#" goes from "9" and "96" to "0" and "0", gets its leading 1 here and
            // prints as "10".
            if (carry) {
                integerPart.insert(integerPart.begin(), '1');
            }
        }
    }
    if (format.fixedDecimals) {
        // The fraction is at most decimals long by now, so the subtraction cannot wrap. Integers
        // arrive with an empty fraction: 5 with "F2" gains "00" and prints as "5.00".
        fraction.append(decimals - fraction.size(), '0');
    } else {
        while (!fraction.empty() && fraction.back() == '0') {
            fraction.pop_back();
        }
    }
    // Leading zeros are removed and then put back only up to minIntegerDigits. A lone "0" becomes
    // empty here and is refilled below.
    const std::size_t firstNonZero = integerPart.find_first_not_of('0');
    integerPart = firstNonZero == std::string::npos ? std::string() : integerPart.substr(firstNonZero);
    const auto minDigits = static_cast<std::size_t>(format.minIntegerDigits);
    if (integerPart.size() < minDigits) {
        integerPart.insert(0, minDigits - integerPart.size(), '0');
    }
    // Tested on the rounded digits, not on the input, so -0.4 with "0" prints "0" rather than
    // "-0".
    const bool isZero = integerPart.find_first_not_of('0') == std::string::npos &&
                        fraction.find_first_not_of('0') == std::string::npos;
    std::string out = negative && !isZero ? "-" : "";
    out += integerPart;
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    return out;
}

std::string FormatDouble(double value, const NumberFormat& format) {
    // These values have no decimal point to split at, so they must leave before the digits are
    // produced.
    if (!std::isfinite(value)) {
        return Invariant::ToText(value);
    }
    // Every finite double has at most 1074 fraction digits, so this text is exact.
    constexpr int ExactDigits = 1080;
    // The largest double has 309 integer digits; with the point and 1080 decimals that is 1390
    // characters, which fits in these 1480. That is why the error code of to_chars is not
    // examined.
    char buffer[ExactDigits + 400];
    const double magnitude = std::fabs(value);
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, ExactDigits);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t point = text.find('.');
    // Layout reads the fraction only up to the digit after the decimals it keeps (that digit
    // decides the rounding), so the rest of the exact digits need no copy.
    const std::string_view fraction = text.substr(point + 1, static_cast<std::size_t>(format.maxDecimals) + 1);
    return Layout(std::signbit(value), std::string(text.substr(0, point)), std::string(fraction), format);
}

std::string FormatInteger(bool negative, std::uint64_t magnitude, const NumberFormat& format) {
    return Layout(negative, std::to_string(magnitude), std::string(), format);
}

// Negating the minimum directly would overflow. Adding 1 first keeps the negation in range:
// -9223372036854775808 becomes 9223372036854775807, and the last 1 is added in unsigned
// arithmetic.
std::uint64_t Magnitude(std::int64_t value) {
    return value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1u : static_cast<std::uint64_t>(value);
}

// Walks the format; returns nothing when it is malformed or an index has no argument.
std::optional<std::string> TryFormat(std::string_view format, std::span<const FormatArg> args,
                                     std::string& error) {
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // The brace that closes an item is never seen here, because the index jumps past it once
        // the item is written.
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            error = "unmatched '}' at position " + std::to_string(i);
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The first '}' ends the item, even one that is doubled, so an item format cannot contain
        // that character.
        const std::size_t close = format.find('}', i);
        if (close == std::string_view::npos) {
            error = "unclosed '{' at position " + std::to_string(i);
            return std::nullopt;
        }
        const std::string_view item = format.substr(i + 1, close - i - 1);
        const std::size_t colon = item.find(':');
        const std::string_view indexText = item.substr(0, colon);
        const std::string_view itemFormat =
            colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
        // The Digits style takes no sign and no space, so "{-1}", "{ 0}" and "{}" all fail, and an
        // accepted index is never negative when it is cast to size_t below.
        const std::optional<std::int32_t> index = Invariant::TryParseInt32(indexText, IntegerStyle::Digits);
        if (!index || itemFormat.find('{') != std::string_view::npos) {
            error = "bad format item \"{" + std::string(item) + "}\" at position " + std::to_string(i);
            return std::nullopt;
        }
        if (static_cast<std::size_t>(*index) >= args.size()) {
            error = "format item {" + std::to_string(*index) + "} has no argument (" +
                    std::to_string(args.size()) + " given)";
            return std::nullopt;
        }
        // This call can throw FormatError, in which case the partly built text is dropped.
        out += args[static_cast<std::size_t>(*index)].ToText(itemFormat);
        i = close + 1;
    }
    return out;
}

} // namespace

// Each stored number type selects the FormatNumber overload of exactly that type, so a float is
// not widened before its general text is made.
std::string FormatArg::ToText(std::string_view format) const {
    return std::visit(
        [&](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return value;
            } else if constexpr (std::is_same_v<T, bool>) {
                return Invariant::ToText(value);
            } else if constexpr (std::is_same_v<T, DateTime>) {
                return format.empty() ? value.ToString() : value.ToString(format);
            } else {
                return FormatNumber(value, format);
            }
        },
        m_value);
}

// The message built here covers only failures reported by TryFormat. A FormatError thrown while an
// item is formatted passes through with its own text.
std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string error;
    std::optional<std::string> result = TryFormat(format, args, error);
    if (!result) {
        throw FormatError("bad composite format \"" + std::string(format) + "\": " + error);
    }
    return std::move(*result);
}

// Both kinds of failure have to be handled to keep the fallback: the empty result and the
// exception.
std::string FormatListOrRaw(std::string_view format, std::span<const FormatArg> args) {
    try {
        std::string error;
        std::optional<std::string> result = TryFormat(format, args, error);
        return result ? std::move(*result) : std::string(format);
    } catch (const FormatError&) {
        return std::string(format); // an unsupported number format inside an item
    }
}

std::string FormatNumber(double value, std::string_view format) {
    const NumberFormat parsed = RequireNumberFormat(format);
    return parsed.general ? Invariant::ToText(value) : FormatDouble(value, parsed);
}

// Widening to double is exact, so fixed formats show the stored value: 0.1f gives "0.1" in the
// general format but "0.100000001" with "F9".
std::string FormatNumber(float value, std::string_view format) {
    const NumberFormat parsed = RequireNumberFormat(format);
    return parsed.general ? Invariant::ToText(value) : FormatDouble(static_cast<double>(value), parsed);
}

std::string FormatNumber(std::int64_t value, std::string_view format) {
    const NumberFormat parsed = RequireNumberFormat(format);
    return parsed.general ? Invariant::ToText(value) : FormatInteger(value < 0, Magnitude(value), parsed);
}

std::string FormatNumber(std::uint64_t value, std::string_view format) {
    const NumberFormat parsed = RequireNumberFormat(format);
    return parsed.general ? Invariant::ToText(value) : FormatInteger(false, value, parsed);
}

} // namespace engine
