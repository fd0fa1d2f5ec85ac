#include "engine/json/JsonUtility.h"

#include "engine/json/JsonReader.h"

#include "support/LibraryJsonReading.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

enum class Jar : std::int32_t { Small = 0, Big = 2 };

struct Stamp {
    std::int64_t _seconds = 0;
    std::int32_t _nanoseconds = 0;
    ENGINE_JSON_RECORD(Stamp, _seconds, _nanoseconds)
};

struct Cooldown {
    Stamp start;
    Stamp end;
    ENGINE_JSON_RECORD(Cooldown, start, end)
};

struct Energy {
    std::int32_t CurrentEnergy = 0;
    std::vector<Cooldown> Cooldowns;
    ENGINE_JSON_RECORD(Energy, CurrentEnergy, Cooldowns)
};

struct Profile {
    std::string seasonIdVal;
    std::int64_t seasonVal = 0;
    float ratio = 0.0f;
    double revenueAd = 0.0;
    bool registration_allowed = true; // a default that a missing member must keep
    Jar jar = Jar::Small;
    std::optional<Stamp> last_chest;
    std::vector<float> weights;
    std::array<std::int32_t, 2> pair{};
    std::map<std::string, std::int32_t> counts;
    std::uint32_t counter = 0;
    ENGINE_JSON_RECORD(Profile, seasonIdVal, seasonVal, ratio, revenueAd, registration_allowed, jar,
                       last_chest, weights, pair, counts, counter)
};

struct Words {
    std::vector<std::string> Words;
};
ENGINE_JSON_RECORD_NON_INTRUSIVE(Words, Words)

struct Nothing {
    int hidden = 3;
    ENGINE_JSON_EMPTY_RECORD(Nothing)
};

TEST(JsonUtility, WritesFieldsInDeclaredOrderCompactly) {
    Energy energy;
    energy.CurrentEnergy = 5;
    energy.Cooldowns.push_back({{1710075600, 0}, {1710077400, 0}});
    EXPECT_EQ(JsonUtility::ToJson(energy),
              R"({"CurrentEnergy":5,"Cooldowns":[{"start":{"_seconds":1710075600,"_nanoseconds":0},)"
              R"("end":{"_seconds":1710077400,"_nanoseconds":0}}]})");
    EXPECT_EQ(JsonUtility::ToJson(Words{{"a", "b"}}), R"({"Words":["a","b"]})");
    EXPECT_EQ(JsonUtility::ToJson(Nothing{}), "{}");
    EXPECT_EQ(JsonUtility::ToJson(Profile{}),
              R"({"seasonIdVal":"","seasonVal":0,"ratio":0.0,"revenueAd":0.0,"registration_allowed":true,)"
              R"("jar":0,"last_chest":null,"weights":[],"pair":[0,0],"counts":{},"counter":0})");
}

TEST(JsonUtility, FloatsUseTheShortestSinglePrecisionText) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{0.1f, "0.1"},
                          {1.0f / 3.0f, "0.3333333432674408"},
                          {2.5f, "2.5"},
                          {-7.25e-6f, "-7.25e-06"},
                          {3.4028235e38f, "3.4028234663852886e+38"}};
    for (const Case& c : cases) {
        Profile profile;
        profile.ratio = c.value;
        const std::string text = JsonUtility::ToJson(profile);
        EXPECT_EQ(JsonUtility::FromJson<Profile>(text).ratio, c.value) << text;
    }
    Profile profile;
    profile.ratio = 0.1f;
    profile.weights = {0.3f, 1.1f};
    const std::string text = JsonUtility::ToJson(profile);
    EXPECT_NE(text.find(R"("ratio":0.1,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("weights":[0.3,1.1])"), std::string::npos) << text;
    profile.ratio = std::numeric_limits<float>::quiet_NaN();
    EXPECT_NE(JsonUtility::ToJson(profile).find(R"("ratio":null)"), std::string::npos);
}

TEST(JsonUtility, RoundTripKeepsEveryKind) {
    Profile profile;
    profile.seasonIdVal = "s-2024 \"quoted\" ü";
    profile.seasonVal = 9007199254740993; // beyond double precision: must stay an integer
    profile.ratio = 0.7f;
    profile.revenueAd = 0.30000000000000004;
    profile.registration_allowed = false;
    profile.jar = Jar::Big;
    profile.last_chest = Stamp{42, 7};
    profile.weights = {1.5f, -0.25f};
    profile.pair = {3, -4};
    profile.counts = {{"b", 2}, {"a", 1}};
    profile.counter = 4000000000u;
    const Profile back = JsonUtility::FromJson<Profile>(JsonUtility::ToJson(profile));
    EXPECT_EQ(back.seasonIdVal, profile.seasonIdVal);
    EXPECT_EQ(back.seasonVal, profile.seasonVal);
    EXPECT_EQ(back.ratio, profile.ratio);
    EXPECT_EQ(back.revenueAd, profile.revenueAd);
    EXPECT_FALSE(back.registration_allowed);
    EXPECT_EQ(back.jar, Jar::Big);
    ASSERT_TRUE(back.last_chest.has_value());
    EXPECT_EQ(back.last_chest->_seconds, 42);
    EXPECT_EQ(back.last_chest->_nanoseconds, 7);
    EXPECT_EQ(back.weights, profile.weights);
    EXPECT_EQ(back.pair, profile.pair);
    EXPECT_EQ(back.counts, profile.counts);
    EXPECT_EQ(back.counter, 4000000000u);
    EXPECT_NE(JsonUtility::ToJson(profile).find(R"("jar":2)"), std::string::npos); // enums as integers
}

TEST(JsonUtility, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    const Profile parsed =
        JsonUtility::FromJson<Profile>(R"({"unknown":{"deep":[1,2]},"seasonVal":12,"extra":"x","jar":null})");
    EXPECT_EQ(parsed.seasonVal, 12);
    EXPECT_TRUE(parsed.registration_allowed);
    EXPECT_EQ(parsed.jar, Jar::Small);
    EXPECT_FALSE(parsed.last_chest.has_value());

    Profile live;
    live.seasonIdVal = "keep";
    live.seasonVal = 99;
    live.last_chest = Stamp{1, 1};
    JsonUtility::FromJsonOverwrite(R"({"seasonVal":5,"last_chest":null})", live);
    EXPECT_EQ(live.seasonIdVal, "keep");
    EXPECT_EQ(live.seasonVal, 5);
    EXPECT_FALSE(live.last_chest.has_value());
    // A nested record present in part keeps its other members.
    Cooldown cooldown{{10, 20}, {30, 40}};
    JsonUtility::FromJsonOverwrite(R"({"start":{"_nanoseconds":5}})", cooldown);
    EXPECT_EQ(cooldown.start._seconds, 10);
    EXPECT_EQ(cooldown.start._nanoseconds, 5);
    EXPECT_EQ(cooldown.end._seconds, 30);
}

TEST(JsonUtility, TopLevelValuesOtherThanRecords) {
    EXPECT_EQ(JsonUtility::FromJson<std::vector<std::string>>(R"(["n1","n2"])"),
              (std::vector<std::string>{"n1", "n2"}));
    const Json tree = JsonUtility::Parse(R"({"z":1,"a":{"k":[true,null]}})");
    EXPECT_EQ(JsonUtility::Dump(tree), R"({"z":1,"a":{"k":[true,null]}})"); // order kept
    EXPECT_EQ(JsonUtility::ToJson(std::vector<float>{0.1f}), "[0.1]");
}

TEST(JsonUtility, BadInputRaisesJsonErrorWithThePlace) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    const Case cases[] = {
        {"", "byte 1"},
        {"{\"seasonVal\":", "byte 14"},
        {"{\"seasonVal\":1,}", "byte 16"},
        {"[1,2", "byte 5"},
        {"{\"seasonVal\":\"12\"}", "seasonVal"},
        {"{\"seasonVal\":1.5}", "seasonVal"},
        {"{\"counter\":-1}", "counter"},
        {"{\"counter\":4294967296}", "counter"},
        {"{\"jar\":true}", "jar"},
        {"{\"registration_allowed\":1}", "registration_allowed"},
        {"{\"weights\":{}}", "weights"},
        {"{\"pair\":[1,2,3]}", "pair"},
        {"{\"last_chest\":{\"_nanoseconds\":3000000000}}", "_nanoseconds"},
        {"{\"ratio\":1e300}", "ratio"}, // beyond float range
        {"[]", "array"},
        {"{\"seasonIdVal\":\"\xFF\"}", "byte"}, // invalid UTF-8 in the input
    };
    for (const Case& c : cases) {
        try {
            (void)JsonUtility::FromJson<Profile>(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const JsonError& error) {
            EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos)
                << c.text << " -> " << error.what();
        }
    }
    // A whole number written as a float still reads into an integer.
    EXPECT_EQ(JsonUtility::FromJson<Profile>(R"({"seasonVal":5.0})").seasonVal, 5);
}

// Whatever the text holds, a failure is a JsonError that gives the byte and quotes nothing, so a
// caller may log it: "secret" stands for stored content that must not reach a log. The text is
// all the bytes given: a NUL byte does not end it early, it is refused where it stands (or at an
// earlier fault), whether a whole value comes before it or not.
TEST(JsonUtility, ParseFailuresAreJsonErrorsWithAPositionAndNoQuotedText) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        std::string position;
    };
    const std::vector<Case> cases = {
        {"1e999", "byte 5"},
        {"-1e400", "byte 6"},
        {R"({"secret":31415e999})", "byte 19"},
        {R"([1,2,-27182e99999])", "byte 17"},
        {R"({"token":"secret)", "byte 17"},
        {R"({"token":secret})", "byte 10"},
        {R"({"token":"secret"x})", "byte 18"},
        {"[\"secret\x01\"]", "byte 9"},
        {"[\"secret\xFF\"]", "byte 9"},
        {R"(["secret"] ["secret"])", "byte 12"},
        {"123\0"s, "byte 4: a NUL byte"},
        {"123\0 456"s, "byte 4: a NUL byte"},
        {"{\"result\":{}}\0,\"x\":1}"s, "byte 14: a NUL byte"},
        {"{\"seasonVal\":5}  \0"s, "byte 18: a NUL byte"},
        {"\0"s, "byte 1: a NUL byte"},
        {" \0{}"s, "byte 2: a NUL byte"},
        {"[1,\0 2]"s, "byte 4: a NUL byte"},
        {"{\"a\":\0}"s, "byte 6: a NUL byte"},
        {"[\"secret\0\"]"s, "byte 9"}, // inside a text it must be escaped
        {"[x\0]"s, "byte 2"},          // the earlier fault is the one reported
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        for (const bool intoRecord : {false, true}) {
            try {
                if (intoRecord) {
                    (void)JsonUtility::FromJson<Profile>(c.text);
                } else {
                    (void)JsonUtility::Parse(c.text);
                }
                ADD_FAILURE() << "no error";
            } catch (const JsonError& error) {
                const std::string message = error.what();
                EXPECT_NE(message.find(c.position), std::string::npos) << message;
                EXPECT_EQ(message.find("secret"), std::string::npos) << message;
                EXPECT_EQ(message.find("31415"), std::string::npos) << message;
                EXPECT_EQ(message.find("27182"), std::string::npos) << message;
            } catch (const std::exception& error) {
                ADD_FAILURE() << "not a JsonError: " << error.what();
            }
        }
    }
}

TEST(JsonUtility, ReadFailuresNameTheMemberButNotTheValue) {
    const char* const cases[] = {
        R"({"seasonVal":31415.5})",     R"({"seasonVal":31415e300})", R"({"counter":-31415})",
        R"({"counter":314159265358})",  R"({"ratio":31415e300})",     R"({"pair":[31415,1e31415]})",
        R"({"jar":31415926535897932})",
    };
    for (const char* text : cases) {
        try {
            (void)JsonUtility::FromJson<Profile>(text);
            ADD_FAILURE() << "no error for " << text;
        } catch (const JsonError& error) {
            EXPECT_EQ(std::string(error.what()).find("31415"), std::string::npos) << error.what();
        }
    }
}

// Text nested as deep as the limit allows, as arrays or objects.
std::string Nested(std::size_t depth, bool objects) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) {
        text += objects ? "{\"k\":" : "[";
    }
    text += "0";
    for (std::size_t i = 0; i < depth; ++i) {
        text += objects ? "}" : "]";
    }
    return text;
}

TEST(JsonUtility, NestingIsBoundedSoTreesCanBeCopiedAndWritten) {
    for (const bool objects : {false, true}) {
        SCOPED_TRACE(objects ? "objects" : "arrays");
        const std::string deepest = Nested(JsonUtility::MaxDepth, objects);
        const Json tree = JsonUtility::Parse(deepest);
        const Json copy = tree;
        EXPECT_EQ(JsonUtility::Dump(copy), deepest);

        const std::size_t opener = objects ? 5 : 1; // bytes per level before the value
        const std::size_t tooDeepAt = JsonUtility::MaxDepth * opener + 1;
        for (const std::size_t depth : {JsonUtility::MaxDepth + 1, std::size_t{200000}}) {
            try {
                (void)JsonUtility::Parse(Nested(depth, objects));
                ADD_FAILURE() << "accepted a depth of " << depth;
            } catch (const JsonError& error) {
                EXPECT_NE(std::string(error.what()).find("byte " + std::to_string(tooDeepAt) + ":"),
                          std::string::npos)
                    << error.what();
            }
        }
    }
    // Brackets inside texts are not nesting.
    const std::string brackets = "[\"" + std::string(1000, '[') + "\\\"{\"]";
    EXPECT_EQ(JsonUtility::Dump(JsonUtility::Parse(brackets)), brackets);
}

// The tree keeps the members in text order, and a repeated member keeps its first place and its
// last value, exactly as the library's own (slower) parse would leave them.
TEST(JsonUtility, ParsedObjectsKeepTextOrderAndTheLastOfARepeatedMember) {
    std::string wide = "{";
    for (int i = 0; i < 40; ++i) {
        wide += "\"m" + std::to_string((i * 7) % 25) + "\":" + std::to_string(i) + ",";
    }
    wide += "\"last\":{\"x\":1,\"x\":[2],\"y\":3}}";
    const std::string cases[] = {
        R"({"z":1,"a":2,"m":3})",
        R"({"b":1,"a":2,"b":3})",
        R"({"x":{"deep":1},"y":0,"x":[2]})",
        R"([{"a":1,"a":2},{"a":3}])",
        R"({"":1,"":2})",
        R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"a":10})",
        wide,
        R"({})",
        R"([])",
        R"("top")",
        R"(  -0.5e-3  )",
        R"(18446744073709551615)",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(JsonUtility::Dump(JsonUtility::Parse(text)), Json::parse(text).dump());
    }
}

TEST(JsonUtility, WideMapsWriteEveryEntryOnce) {
    std::map<std::string, std::int32_t> counts;
    for (std::int32_t i = 0; i < 1000; ++i) {
        std::string key = "k";
        key += std::to_string(i);
        counts.emplace(std::move(key), i);
    }
    const Json written = JsonUtility::ToJsonValue(counts);
    EXPECT_EQ(written.size(), counts.size());
    using Counts = std::map<std::string, std::int32_t>;
    EXPECT_EQ(JsonUtility::FromJson<Counts>(JsonUtility::Dump(written)), counts);
}

// The engine's reader gives the tree, or the error message, that the library's own reader gives
// (under the same rules: see LibraryJsonReading), with nesting refused past the limit.
void ExpectReadAsTheLibraryReads(const std::string& text) {
    const testing_support::LibraryJsonReading expected = testing_support::ReadWithTheLibrary(text);
    // Both ways the reader reads: through simdjson where it accepts the text, and by its own pass.
    for (const bool ownPass : {false, true}) {
        SCOPED_TRACE(ownPass ? "own pass" : "parse");
        try {
            const Json tree = ownPass ? JsonReader(text).ReadItself() : JsonUtility::Parse(text);
            EXPECT_FALSE(expected.tooDeep) << "accepted nesting past the limit";
            EXPECT_EQ(std::optional<std::string>(JsonUtility::Dump(tree)), expected.dumped) << expected.error;
        } catch (const JsonError& error) {
            if (expected.tooDeep) {
                EXPECT_NE(std::string(error.what()).find("nested deeper than"), std::string::npos)
                    << error.what();
            } else {
                EXPECT_EQ(error.what(), expected.error) << expected.dumped.value_or("");
            }
        }
    }
}

// Where reading stops on bad text, and what good text reads as, in the corners of the grammar:
// the byte is the first that cannot continue the text, or the last of a whole token out of place.
TEST(JsonUtility, ParsesAndFailsWhereTheLibraryDoes) {
    using namespace std::string_literals;
    std::string wideRepeated = "{";
    for (int i = 0; i < 3000; ++i) {
        wideRepeated += "\"n" + std::to_string((i * 37) % 1700) + "\":" + std::to_string(i) + ",";
    }
    wideRepeated += "\"n5\":[]}";
    // Past the length up to which a thread keeps simdjson's buffers: wide objects in wide ones.
    std::string wide = "{";
    for (int i = 0; i < 60; ++i) {
        wide += "\"m" + std::to_string((i * 7) % 40) + "\":[" + std::to_string(i) + ",\"t\"],";
    }
    wide += "\"m3\":{}}";
    std::string large = "[";
    while (large.size() <= (std::size_t{1} << 20)) {
        large += "{\"w\":" + wide + ",\"x\":-1.5," + wide.substr(1) + ",";
    }
    large += "0]";
    const std::vector<std::string> cases = {
        // tokens out of place end at their last byte
        "[1 true]", "[1 \"abc\"]", "{\"a\" \"b\"}", "[1 -12.5e3]", "0123", "[00]", "{\"a\":1 \"b\":2}",
        "[1,]", "{,}", "{\"a\"}", "{\"a\":}", "{1:2}", "]", "}", ":", "[1:2]", "[1}", "{\"a\":1]", "nul",
        "tru", "falsey", "nulL", "[nan]", "[+1]", "[.5]", "[1.]", "[1.e5]", "[1e]", "[1e+]", "[-]", "[-x]",
        "-", "[1,2", R"([1 2 "x\u12"])", "[\"ab\" \"\x01\"]", "  ", "",
        // numbers
        "[-0, 0, -0.0, 0.0, 1E2, 1e-2, 1.5E+3, 123456789012345678, -9223372036854775808]",
        "[18446744073709551615, 18446744073709551616, -9223372036854775809]",
        "[1e-400, -1e-400, 4.9e-324, 2.4703282292062328e-324, 1.7976931348623157e308]",
        "[1.7976931348623159e308]", "[0.0000000000000000000000000001e330]", "[100000e-330]",
        "[12345678901234567890123456789012345678901234567890e300]", "[0e99999999999999999999999]",
        "[1e99999999999999999999999]", "[1e-99999999999999999999999]",
        // texts: escapes, surrogates, UTF-8 forms
        R"(["\"\\\/\b\f\n\r\t", "\u0000\u00e9\u20AC\uD83D\uDE00"])", R"(["\x"])", R"(["\u12G4"])",
        R"(["\uD800"])", R"(["\uD800x"])", R"(["\uD800\x"])", R"(["\uD800\u0041"])", R"(["\uDC00"])",
        R"(["\uD800\uDBFF"])", R"(["\uD800\uDC0"])", "[\"\\", "[\"\\u12", "[\"\\uD800\\", "[\"abc",
        "[\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\"]", "[\"\xC0\xAF\"]", "[\"\xC1\"]",
        "[\"\xE0\x80\x80\"]", "[\"\xED\xA0\x80\"]", "[\"\xF0\x80\x80\x80\"]", "[\"\xF4\x90\x80\x80\"]",
        "[\"\xF5\"]", "[\"\x80\"]", "[\"\xC3\"]", "[\"\xC3", "[\"\xE2\x82\"]", "[\"\xE2\x82", "[\"\x7F\"]",
        "[\"\t\"]",
        // byte order mark, whitespace, NUL bytes
        "\xEF\xBB\xBF{}", "\xEF\xBB\xBF", "\xEF\xBB", "\xEF\xBBx", "\xEFx", " \xEF\xBB\xBF{}",
        "\xEF\xBB\xBF\xEF\xBB\xBF{}", " \t\r\n[ \t\r\n1 \t\r\n] \t\r\n", "[1,\f2]", "[1]\0"s, "[\"a\0\"]"s,
        "[1\0]"s, "[1.\0]"s, "[tr\0]"s, "\xEF\0"s, "{\"a\"\0:1}"s,
        // objects: repeated names keep their first place and last value, at every width
        R"({"a":1,"b":{"c":2,"c":3},"a":[4]})", wideRepeated, large,
        R"([{"a":{"a":{"a":1,"a":2},"b":0},"a":3}])"};
    for (const std::string& text : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        ExpectReadAsTheLibraryReads(text);
    }
}

// The public conformance suite, when this machine has it: every "y_" text parses, every "n_"
// text is refused with a JsonError, and every text (the "i_" ones too) reads as the library
// reads it.
TEST(JsonUtility, TheConformanceSuiteIsReadAsJson) {
    const std::filesystem::path suite = RUNNER_JSON_TEST_SUITE;
    if (!std::filesystem::is_directory(suite)) {
        GTEST_SKIP() << "no conformance suite at " << suite;
    }
    std::size_t read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(suite)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json") {
            continue;
        }
        SCOPED_TRACE(name);
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (name.starts_with("y_")) {
            EXPECT_NO_THROW((void)JsonUtility::Parse(text));
        } else if (name.starts_with("n_")) {
            EXPECT_THROW((void)JsonUtility::Parse(text), JsonError);
        }
        ExpectReadAsTheLibraryReads(text);
        ++read;
    }
    EXPECT_GT(read, 0u);
}

TEST(JsonUtility, InvalidUtf8InATextIsReplacedOnWrite) {
    Words words{{"ok\xFF"}};
    EXPECT_EQ(JsonUtility::ToJson(words), "{\"Words\":[\"ok\xEF\xBF\xBD\"]}");
}

} // namespace
} // namespace engine
