/*
 * Checks text helpers that take UTF-8 strings but work on whole code points: trimming, splitting,
 * changing and comparing case, cutting to a length and decoding. Malformed bytes are tested as
 * well, since they must neither stop the decoding nor hide the valid characters that follow.
 */
#include "engine/text/TextUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(TextUtils, WhiteSpaceCodePoints) {
    const char32_t white[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,  0x1680,
                              0x2000, 0x2005, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    for (const char32_t c : white) {
        // The cast makes a failure print the code point as a number.
        EXPECT_TRUE(TextUtils::IsWhiteSpace(c)) << static_cast<unsigned>(c);
    }
    // The zero width space, the byte order mark and U+180E look blank or invisible but do not have
    // Unicode's White_Space property.
    const char32_t notWhite[] = {U'a',   0x00,   0x08,   0x0E, 0x200B /* zero width space */,
                                 0xFEFF, 0x180E, 0x1F600};
    for (const char32_t c : notWhite) {
        EXPECT_FALSE(TextUtils::IsWhiteSpace(c)) << static_cast<unsigned>(c);
    }
}

TEST(TextUtils, TrimRemovesUnicodeWhiteSpaceOnly) {
    EXPECT_EQ(TextUtils::Trim("  a b  "), "a b");
    // The spaces are three and two bytes long and must be removed whole; cutting single bytes
    // would leave broken UTF-8 behind.
    EXPECT_EQ(TextUtils::Trim("\xE3\x80\x80x\xC2\xA0"), "x"); // ideographic space, no-break space
    EXPECT_EQ(TextUtils::Trim(" \t\n"), "");
    EXPECT_EQ(TextUtils::Trim(""), "");
    EXPECT_EQ(TextUtils::Trim("\xE2\x80\x8Bx"), "\xE2\x80\x8Bx"); // zero width space stays
    EXPECT_EQ(TextUtils::Trim(" \xFF "), "\xFF");                 // a malformed byte is kept
}

TEST(TextUtils, SplitDropsEmptyPieces) {
    using List = std::vector<std::string>;
    EXPECT_EQ(TextUtils::SplitDropEmpty("a,,b,", ','), (List{"a", "b"}));
    EXPECT_EQ(TextUtils::SplitDropEmpty(",,", ','), List{});
    EXPECT_EQ(TextUtils::SplitDropEmpty("", ','), List{});
    EXPECT_EQ(TextUtils::SplitDropEmpty("user@mail@", '@'), (List{"user", "mail"}));
    // The separator matches only as a whole, so the single colon in "b:c" stays.
    EXPECT_EQ(TextUtils::SplitDropEmpty("a::b:c::", "::"), (List{"a", "b:c"}));
    // An empty separator splits nothing and returns the text as one piece.
    EXPECT_EQ(TextUtils::SplitDropEmpty("abc", ""), List{"abc"});
}

TEST(TextUtils, CaseInsensitiveComparison) {
    EXPECT_TRUE(TextUtils::EqualsIgnoreCase("Profile.SeasonVal", "profile.seasonval"));
    // The ß is the same on both sides, because its full uppercase form is two letters and a
    // mapping of one character to one cannot produce it.
    EXPECT_TRUE(TextUtils::EqualsIgnoreCase("ÄÖÜ straße", "äöü STRAßE"));
    EXPECT_TRUE(TextUtils::EqualsIgnoreCase("Привет", "ПРИВЕТ"));
    EXPECT_TRUE(TextUtils::EqualsIgnoreCase("ΣΟΦΙΑ", "σοφια"));
    EXPECT_TRUE(TextUtils::EqualsIgnoreCase("Łódź", "ŁÓDŹ"));
    EXPECT_FALSE(TextUtils::EqualsIgnoreCase("abc", "abd"));
    EXPECT_FALSE(TextUtils::EqualsIgnoreCase("abc", "ab"));
    EXPECT_LT(TextUtils::CompareIgnoreCase("apple", "BANANA"), 0);
    // When one text is the start of the other, the longer one sorts after it.
    EXPECT_GT(TextUtils::CompareIgnoreCase("abc", "AB"), 0);
    EXPECT_EQ(TextUtils::ToUpperInvariant("jar_type ÿ"), "JAR_TYPE Ÿ");
    EXPECT_EQ(TextUtils::ToLowerInvariant("Gold Chest Ё"), "gold chest ё");
}

TEST(TextUtils, FirstCodePointsNeverSplitsACharacter) {
    // The é takes two bytes, so two code points are three bytes here; a cut after two bytes would
    // split it.
    EXPECT_EQ(TextUtils::FirstCodePoints("héllo", 2), "hé");
    EXPECT_EQ(TextUtils::FirstCodePoints("😀😀😀", 2), "😀😀");
    EXPECT_EQ(TextUtils::FirstCodePoints("ab", 5), "ab");
    EXPECT_EQ(TextUtils::FirstCodePoints("ab", 0), "");
    // Seven bytes in UTF-8 (1 + 4 + 2), but three code points.
    EXPECT_EQ(TextUtils::CodePointCount("a😀é"), 3u);
}

TEST(TextUtils, MalformedUtf8DecodesByteByByte) {
    // Each bad byte becomes its own U+FFFD, so E2 82 gives two of them, and decoding resumes at
    // the next byte. The literal is split after C3 because the b would be read as another hex
    // digit.
    const std::u32string decoded = TextUtils::ToCodePoints("a\xC3"
                                                           "b\xE2\x82\xF0\x9F\x98\x80\xC0\xAF");
    // truncated 2-byte, truncated 3-byte, a valid emoji, an overlong encoding of '/'
    EXPECT_EQ(decoded, (std::u32string{U'a', 0xFFFD, U'b', 0xFFFD, 0xFFFD, 0x1F600, 0xFFFD, 0xFFFD}));
    EXPECT_EQ(TextUtils::ToUtf8(0x1F600), "😀");
    // A lone surrogate has no valid UTF-8 form, so the bytes of U+FFFD are written instead.
    EXPECT_EQ(TextUtils::ToUtf8(0xD800), "\xEF\xBF\xBD");
}

} // namespace
} // namespace engine
