// The stand-ins' bounded JSON reader of stored and received bytes: all the bytes given, a NUL byte
// included, and the public conformance suite when this machine has it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/PlatformError.h"
#include "platform/storage/PrivateFile.h"

namespace {

using namespace std::string_literals;
using platform::PrivateFile::ParseBounded;

TEST(PrivateFileParse, ANulByteIsRefusedAtItsPosition) {
    const struct {
        std::string text;
        const char* position;
    } cases[] = {
        {"123\0"s, "line 1, column 4"},
        {"{\"result\":{}}\0,\"x\":1}"s, "line 1, column 14"},
        {"{\n  \"a\": 1\n}\n\0"s, "line 4, column 1"},
        {"[1,\n \0 2]"s, "line 2, column 2"},
        {"{\"a\":\"sec\0ret\"}"s, "line 1, column 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        try {
            (void)ParseBounded(c.text, "The stored state", 1024, 8);
            ADD_FAILURE() << "accepted";
        } catch (const platform::PlatformError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("The stored state is not valid JSON"), std::string::npos) << message;
            EXPECT_NE(message.find(c.position), std::string::npos) << message;
            EXPECT_EQ(message.find("sec"), std::string::npos) << message;
        }
    }
    EXPECT_EQ(ParseBounded(R"({"a":"x\u0000y"})", "The stored state", 1024, 8)["a"], "x\0y"s);
}

// Every "y_" text parses and every "n_" text is refused with the platform's error ("i_" texts are
// left to the reader); nesting is bounded well above what the suite's valid texts use.
TEST(PrivateFileParse, TheConformanceSuiteIsReadAsJson) {
    const std::filesystem::path suite = RUNNER_JSON_TEST_SUITE;
    if (!std::filesystem::is_directory(suite))
        GTEST_SKIP() << "no conformance suite at " << suite;
    std::size_t read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(suite)) {
        const std::string name = entry.path().filename().string();
        const bool valid = name.starts_with("y_");
        if (!valid && !name.starts_with("n_"))
            continue;
        SCOPED_TRACE(name);
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (valid)
            EXPECT_NO_THROW((void)ParseBounded(text, "The suite's text", 1 << 20, 64));
        else
            EXPECT_THROW((void)ParseBounded(text, "The suite's text", 1 << 20, 64), platform::PlatformError);
        ++read;
    }
    EXPECT_GT(read, 0u);
}

} // namespace
