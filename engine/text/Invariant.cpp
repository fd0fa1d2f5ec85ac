/*
 * Converts numbers and booleans to and from text by fixed rules that consult no locale. The Parse
 * functions for single values wrap their TryParse counterparts in OrThrow, so both accept the same
 * texts and differ only in how they report a bad one. Integers are accumulated digit by digit,
 * while floating-point text must pass a grammar check before std::from_chars reads it. In the
 * other direction, GeneralText takes the shortest round-trip digits from std::to_chars and lays
 * them out in fixed or exponent notation. No state is kept between calls.
 */
#include "engine/text/Invariant.h"

#include "engine/text/FormatError.h"
#include "engine/text/TextUtils.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine::Invariant {
namespace {

// Besides the space this covers the five control characters from tab to carriage return.
bool IsNumberSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimNumberSpace(std::string_view text) {
    while (!text.empty() && IsNumberSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsNumberSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Only the letters A to Z are folded; other bytes must be identical. The size check also keeps the
// indexing of b in range.
bool EqualsAsciiIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Reads the magnitude of an integer text, accumulating negatively so that the minimum of the
// type is reachable. Returns nothing on a bad text or an overflow.
template <typename T> std::optional<T> ParseInteger(std::string_view text, IntegerStyle style) {
    bool negative = false;
    // Only the Integer style allows surrounding space and one sign. With any other style a space
    // or sign reaches the digit loop and is refused.
    if (style == IntegerStyle::Integer) {
        text = TrimNumberSpace(text);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
            negative = text.front() == '-';
            text.remove_prefix(1);
        }
    }
    // Tested after the sign is removed, so a lone "-" is refused as well as an empty text.
    if (text.empty()) {
        return std::nullopt;
    }
    T value = 0;
    for (const char c : text) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
        const T digit = static_cast<T>(c - '0');
        // Checks before multiplying that the next step stays in range. Division truncates towards
        // zero, which gives the lowest value allowed. For 32 bits with value at -214748364, digit
        // 8 gives a limit of -214748364 and passes, reaching the minimum; digit 9 gives -214748363
        // and is refused.
        if (value < (std::numeric_limits<T>::min() + digit) / 10) {
            return std::nullopt;
        }
        value = static_cast<T>(value * 10 - digit);
    }
    if (!negative) {
        // The minimum has no positive counterpart, so "2147483648" is refused as a 32-bit number
        // while "-2147483648" is accepted.
        if (value == std::numeric_limits<T>::min()) {
            return std::nullopt;
        }
        value = static_cast<T>(-value);
    }
    return value;
}

// Checks the float grammar and returns the text from_chars should read (sign '+' removed), or
// nothing when the text is not a number. `decimalExponent` receives a rough base-10 magnitude
// used to tell overflow from underflow.
std::optional<std::string> NormaliseFloatText(std::string_view text, bool& negative, long& decimalExponent) {
    text = TrimNumberSpace(text);
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        // std::from_chars does not accept a leading '+', so either sign is taken off here and the
        // caller applies negative to the result.
        text.remove_prefix(1);
    }
    std::size_t i = 0;
    std::size_t intDigits = 0;
    std::size_t fracDigits = 0;
    // The minimum of long marks that no nonzero digit has been seen. Positions count digits from
    // the left and skip the point itself.
    long firstNonZero = std::numeric_limits<long>::min(); // position relative to the point
    long position = 0;
    while (i < text.size() && IsDigit(text[i])) {
        if (text[i] != '0' && firstNonZero == std::numeric_limits<long>::min()) {
            firstNonZero = position;
        }
        ++i;
        ++intDigits;
        ++position;
    }
    const long pointPosition = position;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            if (text[i] != '0' && firstNonZero == std::numeric_limits<long>::min()) {
                firstNonZero = position;
            }
            ++i;
            ++fracDigits;
            ++position;
        }
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
    if (intDigits + fracDigits == 0) {
        return std::nullopt;
    }
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            ++i;
        }
        std::size_t expDigits = 0;
        while (i < text.size() && IsDigit(text[i])) {
            // Further digits are checked but no longer accumulated once the exponent reaches
            // 100000. It therefore stays at or below 999999 and cannot overflow a long, however
            // many digits follow.
            if (exponent < 100000) {
                exponent = exponent * 10 + (text[i] - '0');
            }
            ++i;
            ++expDigits;
        }
        if (expDigits == 0) {
            return std::nullopt;
        }
        if (expNegative) {
            exponent = -exponent;
        }
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    // This is the power of ten of the first nonzero digit. In "0.001" the point is at 1 and that
    // digit at 3, giving 1 - 3 - 1 = -3. An all-zero text keeps the minimum, which counts as
    // underflow.
    decimalExponent = firstNonZero == std::numeric_limits<long>::min()
                          ? std::numeric_limits<long>::min()
                          : pointPosition - firstNonZero - 1 + exponent;
    return std::string(text);
}

// The special names are compared before the grammar check, which requires a digit. As a result
// "inf" and "nan", which from_chars would read by itself, are refused unless the text is one of
// the listed names.
template <typename T> std::optional<T> ParseFloating(std::string_view text) {
    const std::string_view trimmed = TrimNumberSpace(text);
    for (const auto& [name, value] :
         {std::pair{std::string_view("NaN"), std::numeric_limits<T>::quiet_NaN()},
          std::pair{std::string_view("Infinity"), std::numeric_limits<T>::infinity()},
          std::pair{std::string_view("+Infinity"), std::numeric_limits<T>::infinity()},
          std::pair{std::string_view("-Infinity"), -std::numeric_limits<T>::infinity()}}) {
        if (EqualsAsciiIgnoreCase(trimmed, name)) {
            return value;
        }
    }
    bool negative = false;
    long decimalExponent = 0;
    const std::optional<std::string> body = NormaliseFloatText(text, negative, decimalExponent);
    if (!body) {
        return std::nullopt;
    }
    T value{};
    const char* first = body->data();
    const char* last = first + body->size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    // from_chars reports overflow and underflow with the same code and leaves value unchanged, so
    // the estimated exponent picks the result: "1e400" gives infinity and "1e-400" gives zero.
    if (error == std::errc::result_out_of_range) {
        value = decimalExponent > 0 ? std::numeric_limits<T>::infinity() : T{0};
    } else if (error != std::errc{} || end != last) {
        return std::nullopt;
    }
    // Negating last also covers the special results: "-1e400" gives negative infinity and "-0"
    // gives negative zero.
    return negative ? -value : value;
}

// The message quotes the text as the caller passed it, before any trimming.
template <typename T> T OrThrow(std::optional<T> value, std::string_view text, const char* what) {
    if (!value) {
        throw FormatError(std::string("\"") + std::string(text) + "\" is not a valid " + what);
    }
    return *value;
}

// The digits come from to_chars without a precision, so they are the fewest that read back as the
// same value. fixedExponentLimit is the first decimal exponent written in E notation.
template <typename T> std::string GeneralText(T value, int fixedExponentLimit) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    const std::string_view scientific(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    // scientific is "[-]d[.ddd]e(+|-)xx".
    const std::size_t ePos = scientific.find('e');
    std::string_view mantissa = scientific.substr(0, ePos);
    const int exponent = std::stoi(std::string(scientific.substr(ePos + 1)));
    std::string out;
    if (!mantissa.empty() && mantissa.front() == '-') {
        out.push_back('-');
        mantissa.remove_prefix(1);
    }
    std::string digits;
    for (const char c : mantissa) {
        if (c != '.') {
            digits.push_back(c);
        }
    }
    // The sign has already been written, so negative zero prints as "-0".
    if (value == T{0}) {
        out += "0";
        return out;
    }
    // With the float limit of 7, 1234567 has exponent 6 and stays fixed, while 10000000 becomes
    // "1E+07". At the small end 0.0001 stays fixed and 0.00001 becomes "1E-05".
    if (exponent >= fixedExponentLimit || exponent < -4) {
        out.push_back(digits[0]);
        if (digits.size() > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        const std::string expDigits = std::to_string(exponent < 0 ? -exponent : exponent);
        // The exponent has at least two digits; three-digit ones are written in full, as in
        // "1E+100".
        if (expDigits.size() < 2) {
            out.push_back('0');
        }
        out += expDigits;
        return out;
    }
    if (exponent >= 0) {
        // An exponent of n means n + 1 integer digits. 1200 has digits "12" and exponent 3, so two
        // zeros are added; 123.45 has exponent 2, so the point goes after the third digit.
        const auto intCount = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intCount) {
            out += digits;
            out.append(intCount - digits.size(), '0');
        } else {
            out.append(digits, 0, intCount);
            out.push_back('.');
            out.append(digits, intCount);
        }
    } else {
        out += "0.";
        // The zeros stand between the point and the first digit: 0.00012 has exponent -4, which
        // gives three zeros and then "12".
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

} // namespace

std::optional<std::int32_t> TryParseInt32(std::string_view text, IntegerStyle style) {
    return ParseInteger<std::int32_t>(text, style);
}
std::optional<std::int64_t> TryParseInt64(std::string_view text, IntegerStyle style) {
    return ParseInteger<std::int64_t>(text, style);
}
std::optional<float> TryParseFloat(std::string_view text) {
    return ParseFloating<float>(text);
}
std::optional<double> TryParseDouble(std::string_view text) {
    return ParseFloating<double>(text);
}

// Numeric texts such as "1" and "0" give nothing; only the two words are accepted, in any ASCII
// case.
std::optional<bool> TryParseBool(std::string_view text) {
    const std::string trimmed = TextUtils::Trim(text);
    if (EqualsAsciiIgnoreCase(trimmed, "True")) {
        return true;
    }
    if (EqualsAsciiIgnoreCase(trimmed, "False")) {
        return false;
    }
    return std::nullopt;
}

std::int32_t ParseInt32(std::string_view text, IntegerStyle style) {
    return OrThrow(TryParseInt32(text, style), text, "32-bit integer");
}
std::int64_t ParseInt64(std::string_view text, IntegerStyle style) {
    return OrThrow(TryParseInt64(text, style), text, "64-bit integer");
}
float ParseFloat(std::string_view text) {
    return OrThrow(TryParseFloat(text), text, "single-precision number");
}
double ParseDouble(std::string_view text) {
    return OrThrow(TryParseDouble(text), text, "double-precision number");
}
bool ParseBool(std::string_view text) {
    return OrThrow(TryParseBool(text), text, "boolean");
}

std::string ToText(std::int64_t value) {
    return std::to_string(value);
}
std::string ToText(std::uint64_t value) {
    return std::to_string(value);
}
std::string ToText(bool value) {
    return value ? "True" : "False";
}
std::string ToText(float value) {
    return GeneralText(value, 7);
}
std::string ToText(double value) {
    return GeneralText(value, 15);
}

// Never fails and never returns an empty list. A part that does not parse or does not fit counts
// as 0, so "1.x.3" gives 1, 0, 3, "1." gives 1, 0, and an empty text gives a single 0.
std::vector<std::int32_t> ParseVersion(std::string_view text) {
    std::vector<std::int32_t> parts;
    while (true) {
        const std::size_t dot = text.find('.');
        parts.push_back(TryParseInt32(text.substr(0, dot)).value_or(0));
        if (dot == std::string_view::npos)
            return parts;
        text.remove_prefix(dot + 1);
    }
}

} // namespace engine::Invariant
