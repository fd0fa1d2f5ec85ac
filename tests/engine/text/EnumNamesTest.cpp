/*
 * Checks the name lookup that ENGINE_ENUM_NAMES sets up for an enum, in both directions:
 * EnumToText gives the name of a value, and TryParseEnum finds the value of a name, with or
 * without regard to case.
 */
#include "engine/text/EnumNames.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The values have a gap: Gold is 6, not 2, so a lookup by position in the list would fail.
enum class Jar { Bronze, Silver = 5, Gold };
ENGINE_ENUM_NAMES(Jar, Bronze, Silver, Gold)

TEST(EnumNames, NamesBothWays) {
    EXPECT_EQ(EnumToText(Jar::Bronze), "Bronze");
    EXPECT_EQ(EnumToText(Jar::Gold), "Gold");
    EXPECT_EQ(EnumToText(static_cast<Jar>(42)), "42"); // not a member: its number

    struct Case {
        const char* text;
        bool ignoreCase;
        std::optional<Jar> expected;
    };
    // Parsing takes whole names only. "5" is Silver's number and still gives nothing, although
    // EnumToText falls back to a number for a value without a name.
    const Case cases[] = {
        {"Silver", false, Jar::Silver}, {"silver", false, std::nullopt}, {"silver", true, Jar::Silver},
        {"GOLD", true, Jar::Gold},      {"5", false, std::nullopt},      {"5", true, std::nullopt},
        {"", true, std::nullopt},       {" Gold", false, std::nullopt},  {"Gold2", true, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TryParseEnum<Jar>(c.text, c.ignoreCase), c.expected)
            << '"' << c.text << '"' << c.ignoreCase;
}

} // namespace
} // namespace engine
