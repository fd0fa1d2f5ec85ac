/*
 * Checks the conversion between text and integers, floating-point numbers, booleans and version
 * strings under fixed rules that do not follow the user's locale. The TryParse functions return an
 * empty optional for bad input, and the Parse functions raise FormatError instead. ToText goes the
 * other way and writes the shortest digits that read back to the same number. The last test joins
 * both directions by parsing what ToText wrote.
 */
#include "engine/text/Invariant.h"
#include "engine/text/FormatError.h"

#include <gtest/gtest.h>

#include <vector>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace engine {
namespace {

TEST(InvariantParse, Int32Forms) {
    struct Case {
        const char* text;
        // Integer allows white space around the number and one leading sign; Digits allows nothing
        // but digits.
        IntegerStyle style;
        std::optional<std::int32_t> expected;
    };
    // The smallest value must parse although its magnitude, 2147483648, is one too large for a
    // positive int32. The no-break space literal is cut in two because a hex escape runs on over
    // any hex digit and would swallow the 5.
    const Case cases[] = {
        {"42", IntegerStyle::Integer, 42},
        {"  -17\t", IntegerStyle::Integer, -17},
        {"+8", IntegerStyle::Integer, 8},
        {"\n2147483647 ", IntegerStyle::Integer, 2147483647},
        {"-2147483648", IntegerStyle::Integer, std::numeric_limits<std::int32_t>::min()},
        {"2147483648", IntegerStyle::Integer, std::nullopt},
        {"-2147483649", IntegerStyle::Integer, std::nullopt},
        {"99999999999999999999", IntegerStyle::Integer, std::nullopt},
        {"", IntegerStyle::Integer, std::nullopt},
        {"   ", IntegerStyle::Integer, std::nullopt},
        {"-", IntegerStyle::Integer, std::nullopt},
        {"1 2", IntegerStyle::Integer, std::nullopt},
        {"12a", IntegerStyle::Integer, std::nullopt},
        {"1.0", IntegerStyle::Integer, std::nullopt},
        {"1,000", IntegerStyle::Integer, std::nullopt},
        {"- 1", IntegerStyle::Integer, std::nullopt},
        {"0x10", IntegerStyle::Integer, std::nullopt},
        {"\xC2\xA0"
         "5",
         IntegerStyle::Integer, std::nullopt}, // no-break space is not number white space
        {"007", IntegerStyle::Digits, 7},
        {"-7", IntegerStyle::Digits, std::nullopt},
        {"+7", IntegerStyle::Digits, std::nullopt},
        {" 7", IntegerStyle::Digits, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Invariant::TryParseInt32(c.text, c.style), c.expected) << '"' << c.text << '"';
    }
}

// The text is split at the dots and gives one number for each piece, so the positions of the good
// parts hold. A piece that is empty, malformed or too large becomes 0: "10.0.0." has four parts,
// and the empty text has one. Spaces and signs within a piece are accepted.
TEST(InvariantParse, VersionKeepsEmptyPartsAndZeroesBadOnes) {
    struct Case {
        const char* text;
        std::vector<std::int32_t> expected;
    };
    const Case cases[] = {
        {"1.2.3", {1, 2, 3}},
        {"1..3", {1, 0, 3}},
        {"", {0}},
        {".", {0, 0}},
        {" 2 . +4.-1", {2, 4, -1}},
        {"1.2a.3", {1, 0, 3}},
        {"1.99999999999", {1, 0}},
        {"10.0.0.", {10, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Invariant::ParseVersion(c.text), c.expected) << '"' << c.text << '"';
}

TEST(InvariantParse, Int64Limits) {
    EXPECT_EQ(Invariant::TryParseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Invariant::TryParseInt64(" -9223372036854775808 "), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Invariant::TryParseInt64("9223372036854775808"), std::nullopt);
    // Needs 33 bits, so it would fail or be cut if the value passed through an int32.
    EXPECT_EQ(Invariant::TryParseInt64("5000000000"), 5000000000LL);
}

TEST(InvariantParse, ThrowingFormsRaiseFormatError) {
    EXPECT_EQ(Invariant::ParseInt32(" 12 "), 12);
    EXPECT_THROW(Invariant::ParseInt32("twelve"), FormatError);
    // Too large for 64 bits. Overflow raises the same error type as bad syntax, so callers need to
    // catch only one.
    EXPECT_THROW(Invariant::ParseInt64("12345678901234567890"), FormatError);
    EXPECT_THROW(Invariant::ParseFloat("1.2.3"), FormatError);
    EXPECT_THROW(Invariant::ParseDouble(""), FormatError);
    EXPECT_THROW(Invariant::ParseBool("yes"), FormatError);
}

TEST(InvariantParse, FloatForms) {
    struct Case {
        const char* text;
        std::optional<float> expected;
    };
    // One digit on either side of the point is enough, but a started exponent needs digits. A
    // magnitude out of range is not a failure: too large gives infinity, too small gives zero.
    // "inf" and hexadecimal forms, which the C library's strtof would accept, are refused.
    const Case cases[] = {
        {"1.5", 1.5f},
        {" -0.25 ", -0.25f},
        {"+3", 3.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1e3", 1000.0f},
        {"1.5E-3", 0.0015f},
        {"-2.5e+2", -250.0f},
        {"0.1", 0.1f},
        {"3.4028235E+38", std::numeric_limits<float>::max()},
        {"1e39", std::numeric_limits<float>::infinity()}, // too large reads as infinity
        {"-1e39", -std::numeric_limits<float>::infinity()},
        {"1e-50", 0.0f},
        {"", std::nullopt},
        {".", std::nullopt},
        {"e5", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"1,5", std::nullopt},
        {"1.5f", std::nullopt},
        {"--1", std::nullopt},
        {"inf", std::nullopt},
        {"0x1p3", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Invariant::TryParseFloat(c.text), c.expected) << '"' << c.text << '"';
    }
    // NaN is unequal to itself, so it cannot be a row of the table above.
    EXPECT_TRUE(std::isnan(*Invariant::TryParseFloat("NaN")));
    EXPECT_EQ(Invariant::TryParseFloat(" infinity "), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Invariant::TryParseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
    // The result underflows to -0.0, which compares equal to 0.0; only the sign bit shows that the
    // minus was kept.
    EXPECT_TRUE(std::signbit(*Invariant::TryParseFloat("-1e-50")));
}

// The text lies a hair above 1 + 2^-24, the midpoint between 1 and the next float, so it must
// round up. A double cannot hold the final digits and would land exactly on the midpoint, and the
// second rounding would then go to the even neighbour, 1.
TEST(InvariantParse, FloatIsRoundedOnceToSinglePrecision) {
    // Rounding through double first would give the other neighbour for this value.
    EXPECT_EQ(Invariant::ParseFloat("1.00000005960464477539062500001"), 1.00000011920928955078125f);
    EXPECT_EQ(Invariant::ParseDouble("0.1"), 0.1);
    EXPECT_EQ(Invariant::ParseDouble("1.7976931348623157E+308"), std::numeric_limits<double>::max());
}

TEST(InvariantParse, BoolIsCaseInsensitiveAndTrimmed) {
    struct Case {
        const char* text;
        std::optional<bool> expected;
    };
    // Trimming here covers Unicode spaces, unlike the integer parser, which refuses a no-break
    // space. The literal is split because the F of "False" would count as a hex digit of the
    // escape.
    const Case cases[] = {
        {"True", true},
        {"false", false},
        {"  TRUE\n", true},
        {"\xE2\x80\x83"
         "False",
         false}, // em space
        {"1", std::nullopt},
        {"Tru", std::nullopt},
        {"", std::nullopt},
        {"True False", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Invariant::TryParseBool(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(InvariantText, IntegersAndBooleans) {
    EXPECT_EQ(Invariant::ToText(0), "0");
    EXPECT_EQ(Invariant::ToText(-42), "-42");
    EXPECT_EQ(Invariant::ToText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    // Above the signed 64-bit maximum, so it would come out as -1 if it were treated as signed.
    EXPECT_EQ(Invariant::ToText(std::uint64_t{18446744073709551615ULL}), "18446744073709551615");
    EXPECT_EQ(Invariant::ToText(true), "True");
    EXPECT_EQ(Invariant::ToText(false), "False");
}

TEST(InvariantText, FloatGeneralFormat) {
    struct Case {
        float value;
        const char* expected;
    };
    // Plain notation runs from 0.0001 up to below 1E+07; outside that range the text has an
    // exponent with a sign and at least two digits. Negative zero keeps its sign.
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f, "1"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {1.0f / 3.0f, "0.33333334"},
        {0.0125f, "0.0125"},
        {0.0001f, "0.0001"},
        {0.00015f, "0.00015"},
        {0.000015f, "1.5E-05"},
        {0.00009f, "9E-05"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {10000000.0f, "1E+07"},
        {12345678.0f, "1.2345678E+07"},
        {1e20f, "1E+20"},
        {3.4028235e38f, "3.4028235E+38"},
        {1.17549435e-38f, "1.1754944E-38"},
        {16777216.0f, "1.6777216E+07"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Invariant::ToText(c.value), c.expected) << c.expected;
    }
    EXPECT_EQ(Invariant::ToText(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(Invariant::ToText(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(Invariant::ToText(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(InvariantText, DoubleGeneralFormat) {
    struct Case {
        double value;
        const char* expected;
    };
    // Doubles stay in plain notation up to below 1E+15, so 12345678 has no exponent here though it
    // has one as a float. A float widened to double shows the digits of its stored value,
    // 0.10000000149011612, not 0.1.
    const Case cases[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {static_cast<double>(0.1f), "0.10000000149011612"},
        {1.5e-5, "1.5E-05"},
        {0.0001, "0.0001"},
        {12345678.0, "12345678"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {1.2345678901234567e17, "1.2345678901234566E+17"}, // nearest double is ...664
        {1e100, "1E+100"},
        {-1e-100, "-1E-100"},
        {5e-324, "5E-324"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},
        {638456724000000000.0, "6.38456724E+17"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Invariant::ToText(c.value), c.expected) << c.expected;
    }
}

TEST(InvariantText, GeneralFormatReadsBack) {
    // 7.0e-45f is subnormal, and 16777217 has no float of its own: the literal is already rounded
    // to 16777216.
    const float floats[] = {0.1f, 1.0f / 3.0f, 123.456f, 1e-30f, 7.0e-45f, 16777217.0f, -9.8765e12f};
    for (const float value : floats) {
        // Compares for exact equality, since the text has to identify the very same float and not
        // just a close one.
        EXPECT_EQ(Invariant::ParseFloat(Invariant::ToText(value)), value) << Invariant::ToText(value);
    }
    const double doubles[] = {0.1, 2.0 / 3.0, 1e-300, 4.9e-324, 123456789.123456789, -8.5e200};
    for (const double value : doubles) {
        EXPECT_EQ(Invariant::ParseDouble(Invariant::ToText(value)), value) << Invariant::ToText(value);
    }
}

} // namespace
} // namespace engine
