/*
 * Checks text formatting at two levels: whole format strings with {index:format} items, and the
 * number formats that such items can carry. Format raises FormatError on a malformed string, while
 * FormatOrRaw hands the string back unchanged. FormatNumber is also called directly, so that
 * rounding and padding can be tested apart from the brace syntax.
 */
#include "engine/text/Format.h"
#include "engine/text/FormatError.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace engine {
namespace {

TEST(CompositeFormat, PlacesArgumentsByIndex) {
    EXPECT_EQ(Format("{0}d {1}h", 2, 3), "2d 3h");
    // An index may repeat and come in any order.
    EXPECT_EQ(Format("{1}-{0}-{1}", "a", "b"), "b-a-b");
    EXPECT_EQ(Format("{0}:{1:00}", 5, 7), "5:07");
    EXPECT_EQ(Format("{0} s", 1.25f), "1.25 s");
    // A float prints the shortest text that identifies it as a float; widened to double it would
    // show 0.10000000149011612.
    EXPECT_EQ(Format("{0}", 0.1f), "0.1");
    EXPECT_EQ(Format("{0} {1}", true, std::string("x")), "True x");
    EXPECT_EQ(Format("{0}", std::int64_t{-9000000000}), "-9000000000");
    EXPECT_EQ(Format("{0:F2}", 3), "3.00");
    EXPECT_EQ(Format("{0:00}", "text"), "text"); // texts ignore the format
    EXPECT_EQ(Format("no items"), "no items");
    EXPECT_EQ(Format(""), "");
}

TEST(CompositeFormat, DateTimeArgumentTakesADateFormat) {
    const DateTime date(2024, 3, 9, 14, 5, 7);
    EXPECT_EQ(Format("Now: {0}", date), "Now: 03/09/2024 14:05:07");
    EXPECT_EQ(Format("{0:yyyy/M/d h:mm tt}", date), "2024/3/9 2:05 PM");
    // The text after the first colon goes to the date as its own format, so it may contain further
    // colons, as in "h:mm" above.
    EXPECT_EQ(Format("{0:HH}h {1}", date, 3), "14h 3");
}

TEST(CompositeFormat, DoubledBracesAreLiterals) {
    EXPECT_EQ(Format("{{0}} is {0}", 1), "{0} is 1");
    EXPECT_EQ(Format("}}{{"), "}{");
    // Read from the left: "{{" is a literal brace, "{0}" is the item, and "}}" is the closing
    // literal.
    EXPECT_EQ(Format("{{{0}}}", 9), "{9}");
}

TEST(CompositeFormat, BadFormatsRaiseAndSafeVariantKeepsRawText) {
    // Each string is tried with a single argument, so 0 is the only valid index. The index in the
    // last row does not fit 32 bits and must fail instead of wrapping to a small number.
    const char* bad[] = {
        "{1}",     // index without argument
        "{0",      // unclosed
        "0}",      // lone closing brace
        "{}",      // no index
        "{a}",     // not a number
        "{-1}",    // sign not allowed
        "{ 0}",    // white space not allowed
        "{0,5}",   // alignment not supported
        "{0:Q9}",  // unsupported number format
        "{0:{0}}", // brace inside the format
        "{99999999999}",
    };
    for (const char* format : bad) {
        EXPECT_THROW(Format(format, 1), FormatError) << format;
        EXPECT_EQ(FormatOrRaw(format, 1), format);
    }
    EXPECT_EQ(FormatOrRaw("{0} ok", 1), "1 ok");
}

// "0" pads with zeros, "#" prints a digit only if it is needed, and "F" with a number fixes the
// count of decimals. Rounding goes by the exact stored binary value: 2.125 is a true tie and goes
// up to 2.13, but 2.675 lies just below its tie and gives 2.67. A carry may lengthen the number,
// as 99.995 does with 100.00.
TEST(NumberFormat, Table) {
    struct Case {
        double value;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {12.5, "0", "13"}, // half away from zero on an exact tie
        {13.5, "0", "14"},
        {-2.5, "0", "-3"},
        {-0.4, "0", "0"}, // no minus sign on a zero result
        {0.0, "0", "0"},
        {5.0, "00", "05"},
        {123.0, "00", "123"},
        {-5.2, "00", "-05"},
        {12.34, "0.#", "12.3"},
        {12.0, "0.#", "12"},
        {12.96, "0.#", "13"},
        {0.05, "0.#", "0.1"},
        {1.005, "0.##", "1"}, // 1.005 is stored as 1.00499...
        {2.125, "0.##", "2.13"},
        {2.675, "0.##", "2.67"}, // stored as 2.67499...
        {1234.5678, "0.##", "1234.57"},
        {0.999, "0.##", "1"},
        {3.0, "F1", "3.0"},
        {2.25, "F1", "2.3"},
        {-0.04, "F1", "0.0"},
        {99.995, "F2", "100.00"}, // stored as 99.99500000000000454...
        {1e21, "F2", "1000000000000000000000.00"},
        {1e-7, "F2", "0.00"},
        {0.5, "", "0.5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.value << " " << c.format;
    }
}

TEST(NumberFormat, IntegersAndSpecialValues) {
    EXPECT_EQ(FormatNumber(std::int64_t{7}, "00"), "07");
    EXPECT_EQ(FormatNumber(std::int64_t{-7}, "F2"), "-7.00");
    // The magnitude of this minimum does not fit a signed 64-bit integer, so simply negating it
    // would overflow.
    EXPECT_EQ(FormatNumber(std::numeric_limits<std::int64_t>::min(), "0"), "-9223372036854775808");
    // A double cannot hold this value and would print ...616, so integers must not pass through
    // one.
    EXPECT_EQ(FormatNumber(std::numeric_limits<std::uint64_t>::max(), "0.##"), "18446744073709551615");
    // NaN and the infinities print as words, whatever the format asks for.
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), "F2"), "NaN");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), "0"), "-Infinity");
    EXPECT_EQ(FormatNumber(0.1f, "F2"), "0.10");
    EXPECT_THROW(FormatNumber(1.0, "#,##0"), FormatError);
}

} // namespace
} // namespace engine
